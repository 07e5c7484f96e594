#pragma once

#include "app/EngineNames.h"
#include "app/Singleton.h"
#include "engine/core/Value.h"

#include <string>
#include <string_view>

namespace zimo {

/// The signatures of the host's static methods, none of which takes arguments.
namespace returns {
inline constexpr auto nothing = "()V", boolean = "()Z", text = "()Ljava/lang/String;";
}

/// Calls a static method of the host's activity. Null when it has no such method.
Value callActivity(std::string_view method, std::string_view signature);

/// Facts about the device, from the host. Engine thread only.
class NativeUtility : public Singleton<NativeUtility> {
public:
    /// Empty when the host does not know.
    static std::string getUserCountryName();
    /// For the home menu's review prompt, which opens nothing: the game is rated through the settings' "Rate"
    /// button, which opens the store's page that settings.json names.
    static void openRateUsUrl() {}
};

} // namespace zimo
