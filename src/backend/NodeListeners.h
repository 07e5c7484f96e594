#pragma once

#include "engine/core/Ref.h"
#include "firebase/Database.h"

#include <functional>

// Adapters from the database's listener interfaces to callable members. The members run on the
// database's thread, so they are filled before the listener is attached and hand their work over.
// `NodeWatch` does all that for a value listener.

namespace zimo {

using SnapshotCallback = std::function<void(firebase::database::DataSnapshot, void* userData)>;

class NodeValueListenerCallback : public engine::Ref {
public:
    SnapshotCallback onValueChanged;
    std::function<void(void* userData)> onCancelled;
};

class NodeChildListenerCallback : public engine::Ref {
public:
    SnapshotCallback onChildAdded;
    SnapshotCallback onChildChanged;
    SnapshotCallback onChildRemoved;
    SnapshotCallback onChildMoved;
    std::function<void(void* userData)> onCancelled;
};

/// What the two listeners share. An event without a callback or a member for it is dropped.
template <class Interface, class Callback>
class NodeListener : public Interface, public engine::Ref {
public:
    explicit NodeListener(Callback* members) : callback(members) {}

    void* getUserData() const { return userData; }
    void setUserData(void* data) { userData = data; }

    void OnCancelled(const firebase::Error&, const char*) override { call(&Callback::onCancelled); }

protected:
    using DataSnapshot = firebase::database::DataSnapshot;

    void call(auto Callback::*member, const auto&... arguments) const {
        if (callback && callback.get()->*member)
            (callback.get()->*member)(arguments..., userData);
    }

private:
    engine::RefPtr<Callback> callback;
    void* userData = nullptr;
};

class NodeValueListener : public NodeListener<firebase::database::ValueListener, NodeValueListenerCallback> {
public:
    using Callback = NodeValueListenerCallback;
    using NodeListener::NodeListener;
    static NodeValueListener* create(Callback* members) { return engine::make<NodeValueListener>(members); }

    void OnValueChanged(const DataSnapshot& snapshot) override { call(&Callback::onValueChanged, snapshot); }
};

class NodeChildListener : public NodeListener<firebase::database::ChildListener, NodeChildListenerCallback> {
public:
    using Callback = NodeChildListenerCallback;
    using NodeListener::NodeListener;
    static NodeChildListener* create(Callback* members) { return engine::make<NodeChildListener>(members); }

    void OnChildAdded(const DataSnapshot& child, const char*) override {
        call(&Callback::onChildAdded, child);
    }
    void OnChildChanged(const DataSnapshot& child, const char*) override {
        call(&Callback::onChildChanged, child);
    }
    void OnChildMoved(const DataSnapshot& child, const char*) override {
        call(&Callback::onChildMoved, child);
    }
    void OnChildRemoved(const DataSnapshot& child) override { call(&Callback::onChildRemoved, child); }
};

} // namespace zimo
