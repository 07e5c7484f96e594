#pragma once

#include "firebase/detail/Operation.h"
#include "firebase/detail/Session.h"

#include <deque>
#include <vector>

namespace firebase::detail {

constexpr std::string_view connectedPath = ".info/connected";
constexpr std::string_view timeOffsetPath = ".info/serverTimeOffset";

/// One database's requests and listeners, carried in order over whichever socket its session has.
class Connection : Session::Owner {
public:
    Connection(Network& thread, const Settings& settings, Accounts& deviceAccounts, std::string_view path,
               std::function<void(bool)> onConnectionChanged);

    // Any thread. An absent path names nothing.

    void submit(const std::optional<std::string>& path, Operation operation);
    void listen(const std::optional<std::string>& path, Subscription::Listener listener);
    void unlisten(const std::optional<std::string>& path, Subscription::Listener listener);
    void setOnline(bool on);

    // Network thread only.

    /// Fails what the previous user asked for.
    void onUserChanged();
    /// Makes a round trip, whose answer follows every event that the server has sent.
    void ping();
    /// Whether requests are on their way that the server can be expected to answer.
    bool isBusy() const { return !sent.empty() || (session.isOpening() && hasRequestToSend()); }
    bool isSettled() const { return sent.empty() && !session.isOpening(); }
    Session& getSession() { return session; }

private:
    using SubscriptionPtr = std::shared_ptr<Subscription>;

    void onReady() override;
    void onLost() override;
    void onMessage(const wire::ServerMessage& message) override;
    void onConnected(bool now) override;
    void onEvent(const wire::ValueEvent& event);
    void onReply(const wire::Reply& reply);

    void enqueue(Operation operation);
    bool hasRequestToSend() const { return !waiting.empty() && !waiting.front().parked; }
    void pump();
    void transmit(Operation operation);

    void attach(const SubscriptionPtr& subscription);
    void requestNode(const SubscriptionPtr& subscription);
    void detach(const SubscriptionPtr& subscription);
    void deliverInfo(Subscription& subscription) const;

    Network& network;
    Accounts& accounts;
    const std::function<void(bool)> connectionChanged;

    std::mutex addedMutex;
    std::vector<SubscriptionPtr> added; ///< The callers' view, which runs ahead of the two lists below.
    std::vector<SubscriptionPtr> nodeSubscriptions;
    std::vector<SubscriptionPtr> infoSubscriptions;

    std::deque<Operation> waiting;
    std::deque<Operation> sent;
    bool online = false;
    std::optional<bool> connected;
    Session session;
};

} // namespace firebase::detail
