#pragma once

#include "engine/core/Ref.h"

#include <functional>
#include <memory>

namespace zimo {

/// The outcome callbacks of one backend request. They run on the engine thread.
class FirebaseCallback : public engine::Ref {
public:
    /// The pointer is always null: results are read from `Storage`.
    std::function<void(void*)> onSuccess;
    std::function<void()> onFail;
};

/// The member in which an owner keeps its callback. A request is given the slot and reports to the
/// callback that it holds at that moment; once the slot is destroyed, it reports to nobody.
class CallbackSlot {
public:
    CallbackSlot() = default;
    CallbackSlot(const CallbackSlot&) = delete;
    CallbackSlot& operator=(const CallbackSlot&) = delete;

    /// Holds a new callback with these members.
    void set(std::function<void()> onSuccess, std::function<void()> onFail);
    /// Holds this callback, or none.
    void set(FirebaseCallback* callback) { *held = callback; }

private:
    friend class CallbackManager;
    using Held = engine::RefPtr<FirebaseCallback>;

    std::shared_ptr<Held> held = std::make_shared<Held>();
};

/// Holds one registered slot and reports through it. Engine thread only.
class CallbackManager {
public:
    /// Replaces the registration; null clears it.
    void addFirebaseCallback(CallbackSlot* slot);
    /// Null when none is registered or it is gone.
    CallbackSlot* getFirebaseCallback() const { return held.expired() ? nullptr : registered; }
    void removeFirebaseCallback() { addFirebaseCallback(nullptr); }

    void onFirebaseCallbackSuccess(void* data) const;
    void onFirebaseCallbackFail() const;

private:
    CallbackSlot::Held callback() const;

    CallbackSlot* registered = nullptr;
    std::weak_ptr<CallbackSlot::Held> held;
};

} // namespace zimo
