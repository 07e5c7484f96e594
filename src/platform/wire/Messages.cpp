/*
 * Turns requests, greetings, value events and replies into JSON text and reads them back. Decoding
 * parses a frame into a `Value` tree, whose accessors give false, 0 or empty for a wrong type, so
 * only the fields that decide the outcome are checked by type. Requests and greetings are encoded
 * by building a map, events and replies by appending to a string. Both directions share the two
 * name tables, which must keep the order of the enumerators of `Op` and `Status`.
 */
#include "wire/Messages.h"

#include "wire/Json.h"
#include "wire/JsonSyntax.h"

#include <algorithm>
#include <array>

namespace wire {
namespace {

using Names = std::span<const std::string_view>;

// Indexed by the number of the `Op`, so a new enumerator needs its name at the same position, and
// the fallback must stay last.
constexpr std::array<std::string_view, 8> opNames{"auth", "listen", "unlisten", "get",
                                                  "set",  "update", "swap",     "unknown"};
constexpr std::array<std::string_view, 5> statusNames{"ok", "denied", "invalid", "conflict", "unavailable"};

/// The enumerator of that name, or else the last one.
template <typename Enum>
Enum named(Names names, std::string_view name) {
    // The search stops before the last name, so a miss lands on its index: "foo" among the eight
    // ops gives 7, `Op::Unknown`. The table must not be empty.
    return static_cast<Enum>(std::find(names.begin(), names.end() - 1, name) - names.begin());
}

/// A missing "value" must not read as null, which would delete the node.
bool hasFieldsOf(Op op, const Value& frame) {
    if (op == Op::Auth)
        return frame["token"].isString();
    if (!frame["path"].isString())
        return false;
    switch (op) {
    // `frame["value"]` would be null both for an absent key and for an explicit null; `contains`
    // tells them apart.
    case Op::Set: return frame.asMap().contains("value");
    case Op::Update: return frame["values"].isMap();
    case Op::Swap: return frame.asMap().contains("value") && frame.asMap().contains("expected");
    default: return true;
    }
}

Reply replyFrom(const Value& frame) {
    Reply reply{.id = frame["id"].asInt()};
    if (!frame["ok"].asBool())
        reply.status = named<Status>(statusNames, frame["error"].asString());
    // An unset `value` means that the frame had no such key, while a null one means that the key
    // was there.
    if (frame.asMap().contains("value"))
        reply.value = frame["value"];
    return reply;
}

} // namespace

std::string_view toString(Status status) {
    return statusNames[static_cast<size_t>(status)];
}

std::string encode(const Request& request) {
    Value::Map frame{{"id", request.id}, {"op", opNames[static_cast<size_t>(request.op)]}};
    if (request.op == Op::Auth)
        frame["token"] = request.token;
    else
        frame["path"] = request.path;
    if (request.op == Op::Set || request.op == Op::Swap)
        frame["value"] = request.value;
    if (request.op == Op::Update)
        frame["values"] = request.value;
    if (request.op == Op::Swap)
        frame["expected"] = request.expected;
    return toJson(std::move(frame));
}

std::string encode(const Hello& hello) {
    return toJson(Value::Map{{"type", "hello"}, {"protocol", hello.protocol}, {"time", hello.timeMs}});
}

// Each frame that the server sends often is written out directly, with its keys in the order that a
// map would give them.

std::string encode(const ValueEvent& event) {
    std::string text = R"({"path":)";
    appendJsonString(text, event.path);
    text += R"(,"type":"value","value":)";
    appendJson(text, event.value);
    return text += '}';
}

std::string encode(const Reply& reply) {
    std::string text = "{";
    // The keys go out as error, id, ok, value. Only "error" can precede "id", so it brings its own
    // trailing comma.
    if (reply.status != Status::Ok) {
        text += R"("error":)";
        appendJsonString(text, toString(reply.status));
        text += ',';
    }
    text += R"("id":)";
    appendJson(text, reply.id);
    if (reply.status == Status::Ok)
        text += R"(,"ok":true)";
    if (reply.value) {
        text += R"(,"value":)";
        appendJson(text, *reply.value);
    }
    return text += '}';
}

std::optional<Request> decodeRequest(std::string_view text) {
    const std::optional<Value> parsed = parseJson(text);
    // An object that holds what no tree can is still a request, and is answered as invalid.
    if (!parsed) {
        // The id is sought in the raw text here, since there is no tree to read it from.
        const auto id = jsonObjectId(text);
        return id ? std::optional(Request{.id = *id, .op = Op::Unknown}) : std::nullopt;
    }
    const Value& frame = *parsed;
    if (!frame["id"].isInt())
        return std::nullopt;
    const Op op = named<Op>(opNames, frame["op"].asString());
    // `op` is still the op that was named, even where the request is marked `Unknown`, and it
    // decides which key fills `value`. Absent fields become null or empty.
    return Request{.id = frame["id"].asInt(),
                   .op = hasFieldsOf(op, frame) ? op : Op::Unknown,
                   .path = frame["path"].asString(),
                   .value = frame[op == Op::Update ? "values" : "value"],
                   .expected = frame["expected"],
                   .token = frame["token"].asString()};
}

std::optional<ServerMessage> decodeServerMessage(std::string_view text) {
    // Text that does not parse becomes null, whose fields all read as null, so it falls through to
    // the last return.
    const Value frame = parseJson(text).value_or(Value());
    const std::string& type = frame["type"].asString();
    if (type == "hello")
        return Hello{frame["protocol"].asInt(), frame["time"].asInt()};
    if (type == "value" && frame["path"].isString())
        return ValueEvent{frame["path"].asString(), frame["value"]};
    // A reply carries no type, so its id identifies it, after the typed frames have been ruled
    // out.
    if (frame["id"].isInt())
        return replyFrom(frame);
    return std::nullopt;
}

} // namespace wire
