#pragma once

#include "engine/core/Value.h"

#include <functional>
#include <string_view>

namespace engine {

class Node;

/// Messages between the app and its host, and calls of the host's static methods.
/// Engine thread only, except for `receiveMessage`.
namespace bridge {

struct Message {
    std::string name;
    Value parameters;
};

/// A message as it crosses the bridge. Any thread may call these two.
std::string encode(std::string_view name, const Value& parameters = {});
/// The name is empty when the text is no message.
Message decode(std::string_view json);

using Selector = std::function<void(Node* target, const Value& parameters)>;

/// Messages of that name will run `selector` as an action of `target`.
void addSelector(std::string_view group, std::string_view name, Selector selector, Node* target);
void removeSelectorsInGroup(std::string_view group);
void logSelectors();

/// Null parameters are left out of the message.
void sendMessage(std::string_view name, const Value& parameters = {});
/// For the host, from any thread. A malformed message or an unknown name is logged and dropped.
void receiveMessage(std::string json);

/// The method's result; null, with a log line, when the host has no such method.
Value callStaticMethod(std::string_view className, std::string_view method, std::string_view signature,
                       const ValueVector& arguments = {});

} // namespace bridge
} // namespace engine
