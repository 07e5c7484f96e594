#pragma once

#include "firebase/Result.h"
#include "firebase/Variant.h"

#include <string>

namespace firebase {
class App;
namespace detail {
struct Services;
}
} // namespace firebase

namespace firebase::functions {

/// The server's callable functions.
class Functions {
public:
    explicit Functions(detail::Services& appServices) : services(appServices) {}
    static Functions* GetInstance(App* app);

    /// Calls a function as the signed-in user. A call that fails is not repeated.
    void Call(const std::string& name, const Variant& data, Completion completion = {});

private:
    detail::Services& services;
};

} // namespace firebase::functions
