/*
 * Passes JSON messages between the host and selectors registered by name. An outgoing message is
 * encoded and handed to the host at once. An incoming one is decoded on the caller's thread, then
 * queued; the list of selectors is searched only on the engine thread, so it has no lock.
 */
#include "engine/system/Bridge.h"

#include "engine/actions/Actions.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Node.h"
#include "engine/system/Host.h"

#include <algorithm>

#include <fmt/core.h>

namespace engine::bridge {
namespace {

constexpr const char* nameKey = "calling_method_name";
constexpr const char* parametersKey = "calling_method_params";

struct Entry {
    std::string group;
    std::string name;
    Selector selector;
    // Holds a reference, so the node lives at least as long as its entry; removing the group gives
    // it up.
    RefPtr<Node> target;
};

// Never destroyed: its nodes must not be released after the engine has gone.
std::vector<Entry>& entries() {
    static auto* instance = new std::vector<Entry>();
    return *instance;
}

void deliver(const Message& message) {
    // The group plays no part in the match, and when two entries share a name, the one added first
    // gets the message.
    const auto entry = std::ranges::find(entries(), message.name, &Entry::name);
    if (entry == entries().end()) {
        log("Bridge: no selector named \"%s\"", message.name.c_str());
        return;
    }
    Node* target = entry->target;
    // The action gets its own copies of the selector and the parameters, so it does not depend on
    // the entry, which may be removed before it runs.
    target->runAction(act::call(std::bind_front(entry->selector, target, message.parameters)));
}

} // namespace

std::string encode(std::string_view name, const Value& parameters) {
    ValueMap message{{nameKey, std::string(name)}};
    if (!parameters.isNull())
        message.emplace(parametersKey, parameters);
    return toJson(message);
}

Message decode(std::string_view json) {
    // Text that does not parse counts as null and ends as a message with an empty name, which
    // `receiveMessage` checks for.
    const Value message = parseJson(json).value_or(Value());
    return {message[nameKey].asString(), message[parametersKey]};
}

void addSelector(std::string_view group, std::string_view name, Selector selector, Node* target) {
    entries().push_back({std::string(group), std::string(name), std::move(selector), target});
}

void removeSelectorsInGroup(std::string_view group) {
    std::erase_if(entries(), [&](const Entry& entry) { return entry.group == group; });
}

void logSelectors() {
    for (const Entry& entry : entries())
        log("Bridge: selector %s in %s", entry.name.c_str(), entry.group.c_str());
}

void sendMessage(std::string_view name, const Value& parameters) {
    getHost().onBridgeMessage(encode(name, parameters));
}

void receiveMessage(std::string json) {
    Message message = decode(json);
    if (message.name.empty())
        log("Bridge: dropped a malformed message");
    else
        runOnEngineThread([message = std::move(message)] { deliver(message); });
}

Value callStaticMethod(std::string_view className, std::string_view method, std::string_view signature,
                       const ValueVector& arguments) {
    if (auto result = getHost().callStaticMethod(className, method, signature, arguments))
        return *result;
    log("%s", fmt::format("Bridge: no static method {}.{}{}", className, method, signature).c_str());
    return {};
}

} // namespace engine::bridge
