/*
 * Carries requests from `waiting` to `sent` while the session is ready, and matches each reply to
 * its request by id. The public calls post tasks, so the queues and the two subscription lists
 * belong to the network thread and need no lock; `added` alone is shared and guarded. After a
 * loss, repeatable requests go back to `waiting`, and the node subscriptions are requested anew
 * once the session is ready. `pump` follows the changes to the queues, since it both sends and
 * tells the session whether it is still wanted.
 */
#include "firebase/detail/Connection.h"

#include <algorithm>
#include <utility>

namespace firebase::detail {
namespace {

// Checked for submitted operations only; a subscription's request adds to the count but is not
// refused by it.
constexpr std::size_t maxUnanswered = 1024;

} // namespace

Connection::Connection(Network& thread, const Settings& settings, Accounts& deviceAccounts,
                       std::string_view path, std::function<void(bool)> onConnectionChanged)
    : network(thread), accounts(deviceAccounts), connectionChanged(std::move(onConnectionChanged)),
      session(thread, settings, deviceAccounts, path, *this) {}

// The checks run on the network thread in a fixed order: a bad request is Invalid even when nobody
// is signed in, and Denied comes before a full queue.
void Connection::submit(const std::optional<std::string>& path, Operation operation) {
    operation.request.path = path.value_or("");
    network.post([this, valid = path.has_value(), operation = std::move(operation)]() mutable {
        if (!valid || !operation.isSendable())
            operation.finish(Error::Invalid);
        else if (!accounts.currentUser())
            operation.finish(Error::Denied);
        else if (waiting.size() + sent.size() >= maxUnanswered)
            operation.finish(Error::Unavailable);
        else
            enqueue(std::move(operation));
    });
}

void Connection::listen(const std::optional<std::string>& path, Subscription::Listener listener) {
    // The same path and listener are held once at most; adding them again starts a fresh
    // subscription.
    unlisten(path, listener);
    const auto subscription = std::make_shared<Subscription>(path, listener);
    const std::lock_guard lock(addedMutex);
    added.push_back(subscription);
    // Posted under the lock: once another thread can find the subscription in `added`, its
    // `attach` is queued, so a `detach` cannot come first.
    network.post([this, subscription] { attach(subscription); });
}

void Connection::unlisten(const std::optional<std::string>& path, Subscription::Listener listener) {
    std::unique_lock lock(addedMutex);
    const auto found = std::ranges::find_if(
        added, [&](const auto& s) { return s->path == path && s->listener == listener; });
    if (found == added.end())
        return;
    const SubscriptionPtr subscription = *found;
    added.erase(found);
    lock.unlock(); // The call that `end` waits for may add or remove listeners itself.
    subscription->end();
    network.post([this, subscription] { detach(subscription); });
}

// Going online releases the parked operations. Going offline parks only what is added afterwards:
// a request already waiting unparked is still sent, and `pump` keeps the session wanted until it
// is answered.
void Connection::setOnline(bool on) {
    network.post([this, on] {
        online = on;
        if (online)
            for (Operation& operation : waiting)
                operation.parked = false;
        pump();
    });
}

void Connection::onUserChanged() {
    const auto fail = [](const Operation& operation) { operation.finish(Error::Denied); };
    // Both queues are emptied before the restart, so nothing the previous user asked for is sent
    // for the next one. The info subscriptions stay, as they depend on no user.
    std::ranges::for_each(std::exchange(sent, {}), fail);
    std::ranges::for_each(std::exchange(waiting, {}), fail);
    for (const auto& subscription : std::exchange(nodeSubscriptions, {}))
        subscription->cancel(Error::Denied);
    session.restart();
    pump();
}

void Connection::ping() {
    // When something is in `sent`, its reply is still to come and serves as the round trip.
    if (session.isReady() && sent.empty())
        transmit({.request = {.op = wire::Op::Unlisten, .path = "ping"}});
}

void Connection::onReady() {
    for (const auto& subscription : nodeSubscriptions)
        requestNode(subscription);
    pump();
}

void Connection::onLost() {
    // Zero makes `onEvent` skip the subscription until it has been requested again.
    for (const auto& subscription : nodeSubscriptions)
        subscription->requestId = 0;
    // Repeating a plain write does no harm, but a swap or an increment that was applied would be applied
    // twice.
    for (; !sent.empty(); sent.pop_back()) {
        // Working from the back keeps the order: with 5 and 6 sent and 7 waiting, the queue
        // becomes 5, 6, 7.
        if (!sent.back().isRepeatable())
            sent.back().finish(Error::Disconnected);
        else
            waiting.push_front(std::move(sent.back()));
    }
    std::erase_if(waiting, std::mem_fn(&Operation::isTransient));
}

void Connection::onMessage(const wire::ServerMessage& message) {
    if (const auto* event = std::get_if<wire::ValueEvent>(&message))
        onEvent(*event);
    else if (const auto* reply = std::get_if<wire::Reply>(&message))
        onReply(*reply);
}

void Connection::onConnected(bool now) {
    // `connected` starts empty, so the first outcome counts as a change even when it is false.
    if (std::exchange(connected, now) != now && connectionChanged)
        connectionChanged(now);
    for (const auto& subscription : infoSubscriptions)
        deliverInfo(*subscription);
}

void Connection::onEvent(const wire::ValueEvent& event) {
    // An event that overtook a request made before the listener was added belongs to an earlier listener.
    const auto isCurrent = [this](std::int64_t id) {
        // Relies on ids that rise in sending order. If the listener's request is 7 and 5 is
        // unanswered, events are skipped; once the oldest unanswered id is 7 or more, or none is
        // left, they are delivered.
        return id != 0 && (sent.empty() || sent.front().request.id >= id);
    };
    for (const auto& subscription : nodeSubscriptions)
        if (subscription->path == event.path && isCurrent(subscription->requestId))
            subscription->deliver(event.value);
}

void Connection::onReply(const wire::Reply& reply) {
    const auto found = std::ranges::find(sent, reply.id, [](const Operation& o) { return o.request.id; });
    // An unknown id is ignored: the request may have been failed by a change of user.
    if (found == sent.end())
        return;
    Operation operation = std::move(*found);
    sent.erase(found);

    if (operation.subscription && reply.status != wire::Status::Ok) {
        // Dropped from the list, or `onReady` would request the refused node again.
        std::erase(nodeSubscriptions, operation.subscription);
        operation.subscription->cancel(errorOf(reply.status));
    } else if (operation.answer(reply, session.serverTimeMs())) {
        // The operation needs another round trip and goes ahead of everything asked for after it.
        waiting.push_front(std::move(operation));
    }
    pump();
}

void Connection::enqueue(Operation operation) {
    operation.parked = !online;
    waiting.push_back(std::move(operation));
    pump();
}

// Sends strictly from the front, so a parked operation there holds back those behind it. Even
// offline, the session stays wanted until what was sent has been answered.
void Connection::pump() {
    // A transaction takes several round trips, and what was asked for after it waits for the last.
    while (session.isReady() && hasRequestToSend() && (sent.empty() || !sent.back().transaction)) {
        transmit(std::move(waiting.front()));
        waiting.pop_front();
    }
    session.setWanted(online || !sent.empty() || hasRequestToSend());
}

void Connection::transmit(Operation operation) {
    // Each sending gets its own id, also when an operation is repeated.
    operation.request.id = session.send(operation.request);
    if (operation.subscription)
        operation.subscription->requestId = operation.request.id;
    sent.push_back(std::move(operation));
}

void Connection::attach(const SubscriptionPtr& subscription) {
    // These paths are answered locally, so they come before the checks of path and user and work
    // with nobody signed in.
    if (subscription->path == connectedPath || subscription->path == timeOffsetPath) {
        infoSubscriptions.push_back(subscription);
        deliverInfo(*subscription);
    } else if (!subscription->path || !wire::parsePath(*subscription->path)) {
        subscription->cancel(Error::Invalid);
    } else if (!accounts.currentUser()) {
        subscription->cancel(Error::Denied);
    } else {
        nodeSubscriptions.push_back(subscription);
        // Without a ready session the request is left to `onReady`; making it here too would ask
        // twice.
        if (session.isReady())
            requestNode(subscription);
        pump();
    }
}

void Connection::requestNode(const SubscriptionPtr& subscription) {
    waiting.push_back({.request = {.op = wire::Op::Listen, .path = *subscription->path},
                       .subscription = subscription,
                       .parked = !online});
}

void Connection::detach(const SubscriptionPtr& subscription) {
    std::erase(infoSubscriptions, subscription);
    // The server is told only when the last listener of a path goes: with two on "a", removing one
    // sends nothing. Without a ready session there is nothing to tell, as `onReady` requests just
    // the remaining ones.
    const auto sharesNode = [&](const auto& other) { return other->path == subscription->path; };
    if (std::erase(nodeSubscriptions, subscription) > 0 && session.isReady() &&
        std::ranges::none_of(nodeSubscriptions, sharesNode))
        enqueue({.request = {.op = wire::Op::Unlisten, .path = *subscription->path}});
}

void Connection::deliverInfo(Subscription& subscription) const {
    // Before the first outcome this reads as not connected. The time offset is delivered only
    // while connected.
    const bool isConnected = connected.value_or(false);
    if (subscription.path == connectedPath)
        subscription.deliver(isConnected);
    else if (isConnected)
        subscription.deliver(session.timeOffsetMs());
}

} // namespace firebase::detail
