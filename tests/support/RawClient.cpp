/*
 * Speaks the wire protocol over one WebSocket, turning each method into a request with a rising
 * id. Every incoming text frame goes through take, which hands back replies and stores events and
 * the greeting on the way. Replies that turn up during awaitRead are queued, and nextReply serves
 * that queue before it reads the socket.
 */
#include "support/RawClient.h"

#include "wire/Json.h"

#include <fmt/core.h>

namespace test {

using wire::Op;

RawClient::RawClient(uint16_t port, server::Db db, const std::string& token)
    : webSocket(port, db == server::Db::Main ? "/main" : "/lobby") {
    if (!token.empty())
        signIn(token);
}

wire::Status RawClient::signIn(const std::string& token) {
    return call({.op = Op::Auth, .token = token}).status;
}

wire::Status RawClient::listen(const std::string& path) {
    return call({.op = Op::Listen, .path = path}).status;
}

wire::Reply RawClient::get(const std::string& path) {
    return call({.op = Op::Get, .path = path});
}

wire::Status RawClient::set(const std::string& path, const wire::Value& value) {
    return call({.op = Op::Set, .path = path, .value = value}).status;
}

wire::Status RawClient::update(const std::string& path, const wire::Value& values) {
    return call({.op = Op::Update, .path = path, .value = values}).status;
}

wire::Reply RawClient::swap(const std::string& path, const wire::Value& expected, const wire::Value& value) {
    return call({.op = Op::Swap, .path = path, .value = value, .expected = expected});
}

// Takes the next reply whatever its id, so the replies to posted requests must be collected with
// nextReply before this is used.
wire::Reply RawClient::call(wire::Request request) {
    post(std::move(request));
    return nextReply();
}

int64_t RawClient::post(wire::Request request) {
    request.id = ++lastId;
    webSocket.send(wire::encode(request));
    return lastId;
}

wire::Reply RawClient::nextReply() {
    if (!early.empty()) {
        const wire::Reply reply = early.front();
        early.pop_front();
        return reply;
    }
    while (const auto frame = webSocket.receive()) {
        if (const auto reply = take(*frame))
            return *reply;
    }
    closed = true;
    return {0, wire::Status::Unavailable};
}

void RawClient::awaitRead() {
    // The last id makes the mark distinct, such as "read 3" after three requests, so a pong to an
    // earlier ping does not end the wait.
    const std::string mark = fmt::format("read {}", lastId);
    webSocket.send(mark, RawWebSocket::Ping);
    while (const auto frame = webSocket.receiveFrame()) {
        if (frame->opcode == RawWebSocket::Pong && frame->payload == mark)
            return;
        if (frame->opcode == RawWebSocket::Text) {
            if (const auto reply = take(frame->payload))
                early.push_back(*reply);
        }
    }
    closed = true;
}

std::optional<wire::Reply> RawClient::take(const std::string& frame) {
    const wire::ServerMessage message = wire::decodeServerMessage(frame).value();
    if (const auto* reply = std::get_if<wire::Reply>(&message))
        return *reply;
    if (const auto* event = std::get_if<wire::ValueEvent>(&message))
        events.push_back(*event);
    else
        hello = std::get<wire::Hello>(message);
    return std::nullopt;
}

std::vector<std::string> RawClient::takeEvents() {
    // The request serves as a round trip. With no other reply outstanding, waiting for its answer
    // makes nextReply read past the events sent before it, and take stores them.
    call({.op = Op::Unlisten, .path = "nothing"});
    std::vector<std::string> texts;
    for (const auto& [path, value] : events)
        texts.push_back(path + '=' + wire::toJson(value));
    events.clear();
    return texts;
}

} // namespace test
