/*
 * Converts the arguments on the caller's thread, then posts a task that makes the HTTP call and
 * hands the completion only the error.
 */
#include "firebase/Functions.h"

#include "firebase/App.h"
#include "firebase/detail/Convert.h"
#include "firebase/detail/Services.h"
#include "firebase/detail/Url.h"

namespace firebase::functions {

Functions* Functions::GetInstance(App* app) {
    return app ? &app->GetServices().functions : nullptr;
}

void Functions::Call(const std::string& name, const Variant& data, Completion completion) {
    const wire::Value body = wire::Value::Map{{"data", detail::toWire(data)}};
    const auto onAnswer = [completion = std::move(completion)](Error error, const wire::Value&) {
        if (completion)
            completion(error);
    };
    // Name, body and completion are copied in, since the caller's references may be gone when the
    // task runs.
    services.network.post([=, this] {
        services.http.post("/functions/" + detail::escape(name), body, services.accounts.token(), onAnswer);
    });
}

} // namespace firebase::functions
