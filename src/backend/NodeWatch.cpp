/*
 * Ties a database listener to one heap object, the attachment, whose destruction ends the watch.
 * Values arrive on the database's thread, are passed to the engine thread, and there reach the
 * handlers kept in the attachment.
 */
#include "backend/NodeWatch.h"

#include "backend/NodeListeners.h"
#include "engine/core/Lifetime.h"

namespace zimo {

using firebase::database::DatabaseReference;
using firebase::database::DataSnapshot;

struct NodeWatch::Attachment {
    // The body runs before the members are destroyed, so the listener is detached while it and the
    // node still exist.
    ~Attachment() { node.RemoveValueListener(listener); }

    DatabaseReference node;
    engine::RefPtr<NodeValueListener> listener;
    // Guards the plain pointer that both callbacks capture: once this ends, a value already queued
    // is dropped.
    engine::Lifetime lifetime;
    // The handlers stay here, so that the database's thread never copies what they capture.
    ValueHandler onValue;
    std::function<void()> onCancelled;
};

NodeWatch::NodeWatch() = default;
NodeWatch::~NodeWatch() = default;

void NodeWatch::start(const DatabaseReference& node, ValueHandler onValue,
                      std::function<void()> onCancelled) {
    // Comes before the check, so an unset reference still ends the earlier watch.
    stop();
    if (!node.IsSet())
        return;
    attachment = std::make_unique<Attachment>();
    Attachment* own = attachment.get();
    own->node = node;
    own->onValue = std::move(onValue);
    own->onCancelled = std::move(onCancelled);

    // Each calls a copy, because a handler may end the watch that holds it.
    const auto callback = engine::makeOwned<NodeValueListenerCallback>();
    callback->onValueChanged =
        engine::onEngineThread(own->lifetime, [own](const DataSnapshot& snapshot, void*) {
            if (const auto handler = own->onValue)
                handler(snapshot);
        });
    callback->onCancelled = engine::onEngineThread(own->lifetime, [own](void*) {
        if (const auto handler = own->onCancelled)
            handler();
    });
    own->listener = engine::makeOwned<NodeValueListener>(callback.get());
    // Attached last, since a value may arrive at once and needs the filled callback.
    node.AddValueListener(own->listener);
}

void NodeWatch::stop() {
    attachment.reset();
}

DatabaseReference NodeWatch::getReference() const {
    return attachment ? attachment->node : DatabaseReference();
}

} // namespace zimo
