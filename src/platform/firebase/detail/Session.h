#pragma once

#include "firebase/Settings.h"
#include "firebase/detail/Accounts.h"
#include "wire/Messages.h"

namespace firebase::detail {

/// Keeps a signed-in socket to one database open while it is wanted: greeting, sign-in and reconnection
/// with back-off. Network thread only.
class Session {
public:
    class Owner {
    public:
        virtual ~Owner() = default;
        /// Requests may be sent from now on.
        virtual void onReady() = 0;
        /// The socket that was ready is gone, and with it the answers that were still to come.
        virtual void onLost() = 0;
        virtual void onMessage(const wire::ServerMessage& message) = 0;
        /// The server was reached, or was not. A socket that is merely exchanged reports nothing.
        virtual void onConnected(bool connected) = 0;
    };

    Session(Network& thread, const Settings& appSettings, Accounts& deviceAccounts, std::string_view path,
            Owner& listener);

    void setWanted(bool on);
    void setOutage(bool on);
    /// Starts afresh as whoever is signed in now.
    void restart();
    void reconnectIfDue();
    /// Closes the socket and tells nobody. For any thread, once the network thread has ended.
    void abandon() { socket.reset(); }

    bool isReady() const { return phase == Phase::Ready; }
    bool isOpening() const { return phase == Phase::Opening || phase == Phase::SigningIn; }

    /// Only while ready. Gives the request's id; ids ascend.
    std::int64_t send(wire::Request request);

    /// The server's clock minus the device's, from the last greeting.
    std::int64_t timeOffsetMs() const { return offsetMs; }
    std::int64_t serverTimeMs() const { return nowMs() + offsetMs; }

private:
    enum class Phase { Closed, Opening, SigningIn, Ready };

    std::int64_t nowMs() const;
    void open();
    void close();
    void onFrame(std::string_view frame);
    void onHello(const wire::Hello& hello);
    void onSignedIn(wire::Status status);
    void becomeReady();
    void onFailure();

    Network& network;
    const Settings& settings;
    Accounts& accounts;
    const std::string url;
    Owner& owner;

    std::unique_ptr<Socket> socket;
    Phase phase = Phase::Closed;
    bool wanted = false;
    bool outage = false;
    std::string token; ///< What this socket signed in with.
    std::int64_t lastId = 0;
    std::int64_t offsetMs = 0;
    std::int64_t backOffMs = 0;
    std::int64_t retryAtMs = 0;
    std::int64_t attempts = 0;
};

} // namespace firebase::detail
