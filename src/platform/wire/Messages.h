#pragma once

#include "wire/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

/// The frames of docs/protocol.md.
namespace wire {

constexpr int protocolVersion = 1;
constexpr size_t maxClientFrameBytes = 16 * 1024;
constexpr size_t maxListens = 64;

/// `Unknown` is a request that has an id but lacks a known op or a field that its op needs, or holds
/// what no tree can.
enum class Op { Auth, Listen, Unlisten, Get, Set, Update, Swap, Unknown };

struct Request {
    int64_t id = 0;
    Op op = Op::Unknown;
    std::string path;  ///< As sent; see `parsePath`.
    Value value;       ///< Set and Swap: the new value. Update: the map of relative paths.
    Value expected;    ///< Swap.
    std::string token; ///< Auth.
};

enum class Status { Ok, Denied, Invalid, Conflict, Unavailable };

struct Hello {
    int64_t protocol = protocolVersion;
    int64_t timeMs = 0;
};

struct ValueEvent {
    std::string path;
    Value value;
};

struct Reply {
    int64_t id = 0;
    Status status = Status::Ok;
    std::optional<Value> value; ///< Of a get, and of a swap in conflict.
};

using ServerMessage = std::variant<Hello, ValueEvent, Reply>;

/// "ok", "denied", "invalid", "conflict" or "unavailable".
std::string_view toString(Status status);

std::string encode(const Request& request);
std::string encode(const Hello& hello);
std::string encode(const ValueEvent& event);
std::string encode(const Reply& reply);

/// Nothing if the frame is no JSON object with an integer id.
std::optional<Request> decodeRequest(std::string_view frame);

/// Nothing if the frame is none of the three messages. An unknown error reads as `Unavailable`.
std::optional<ServerMessage> decodeServerMessage(std::string_view frame);

} // namespace wire
