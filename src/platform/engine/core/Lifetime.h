#pragma once

#include "engine/core/Scheduler.h"

#include <memory>
#include <utility>

namespace engine {

/// A member that lets callbacks see whether their owner is still there. Engine thread only.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    /// Expires when the owner goes, or at the next `renew`.
    std::weak_ptr<void> watch() const {
        if (!token)
            token = std::make_shared<char>();
        return token;
    }

    /// Drops every callback made so far, as if the owner had gone; later ones work.
    void renew() { token.reset(); }

private:
    mutable std::shared_ptr<void> token;
};

/// Wraps a callback that is called on the engine thread so that it does nothing once its owner has gone.
template <class Callback>
auto whileAlive(const Lifetime& owner, Callback callback) {
    return [alive = owner.watch(), callback = std::move(callback)](auto&&... arguments) {
        if (!alive.expired())
            callback(std::forward<decltype(arguments)>(arguments)...);
    };
}

/// Wraps a callback so that any thread may call it: the arguments are copied, and it runs on the engine
/// thread. It may be copied and destroyed on the calling thread, so it must not capture a `RefPtr`.
template <class Callback>
auto onEngineThread(Callback callback) {
    return [callback = std::move(callback)](auto... arguments) {
        runOnEngineThread([callback, arguments...] { callback(arguments...); });
    };
}

/// The same for a callback with an owner: the work is dropped if the owner has gone by then.
template <class Callback>
auto onEngineThread(const Lifetime& owner, Callback callback) {
    return onEngineThread(whileAlive(owner, std::move(callback)));
}

} // namespace engine
