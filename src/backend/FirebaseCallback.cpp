/*
 * Reports a request's outcome through a weak reference to the slot's shared cell, so the callback
 * is looked up when the outcome arrives.
 */
#include "backend/FirebaseCallback.h"

namespace zimo {

void CallbackSlot::set(std::function<void()> onSuccess, std::function<void()> onFail) {
    const auto callback = engine::makeOwned<FirebaseCallback>();
    // An empty function stays unwrapped, because the wrapper would test as set and then throw when
    // called.
    if (onSuccess)
        callback->onSuccess = [onSuccess = std::move(onSuccess)](void*) { onSuccess(); };
    callback->onFail = std::move(onFail);
    set(callback);
}

void CallbackManager::addFirebaseCallback(CallbackSlot* slot) {
    registered = slot;
    held = slot ? slot->held : nullptr;
}

void CallbackManager::onFirebaseCallbackSuccess(void* data) const {
    // The local reference keeps the callback alive even if it replaces itself in the slot.
    if (const auto current = callback(); current && current->onSuccess)
        current->onSuccess(data);
}

void CallbackManager::onFirebaseCallbackFail() const {
    if (const auto current = callback(); current && current->onFail)
        current->onFail();
}

CallbackSlot::Held CallbackManager::callback() const {
    const auto slot = held.lock();
    return slot ? *slot : nullptr;
}

} // namespace zimo
