#pragma once

#include "firebase/Database.h"

#include <functional>
#include <memory>

namespace zimo {

/// Watches one database node from the engine thread: keep one as a member per watched node.
///
/// The handlers run on the engine thread and may capture `this`. None runs after `stop`, a new `start` or
/// the watch's destruction, even for a value already on its way; a handler may itself do any of the three.
class NodeWatch {
public:
    using ValueHandler = std::function<void(const firebase::database::DataSnapshot&)>;

    NodeWatch();
    ~NodeWatch();

    /// Replaces an earlier watch. `onValue` hears the node's value and then each change; `onCancelled`
    /// hears that the node may not be read. An unset reference watches nothing.
    void start(const firebase::database::DatabaseReference& node, ValueHandler onValue,
               std::function<void()> onCancelled = {});
    void stop();

    bool isWatching() const { return attachment != nullptr; }
    /// The watched node; unset while stopped.
    firebase::database::DatabaseReference getReference() const;

private:
    struct Attachment;
    std::unique_ptr<Attachment> attachment;
};

} // namespace zimo
