/*
 * Drives one socket from opening through greeting and sign-in to ready, and schedules a new
 * attempt after a failure. A greeting leads to sign-in when there is a token and straight to ready
 * when there is none. Frames go to the owner only once the session is ready; before that, anything
 * but the message the phase awaits counts as a failure. Failures meet in onFailure, which closes
 * first, so that open finds the phase Closed.
 */
#include "firebase/detail/Session.h"

#include "firebase/detail/Url.h"

#include <algorithm>
#include <utility>

namespace firebase::detail {
namespace {

constexpr std::int64_t minBackOffMs = 250;
constexpr std::int64_t maxBackOffMs = 4'000;
/// Keeps sums of a server's time and the device's from overflowing.
constexpr std::int64_t maxServerTimeMs = std::int64_t{1} << 53;

} // namespace

Session::Session(Network& thread, const Settings& appSettings, Accounts& deviceAccounts,
                 std::string_view path, Owner& listener)
    : network(thread), settings(appSettings), accounts(deviceAccounts),
      url(socketUrl(settings.serverUrl, path)), owner(listener) {}

void Session::setWanted(bool on) {
    if (std::exchange(wanted, on) == on)
        return;
    // When the session is no longer wanted this only closes, because open returns at once.
    restart();
    if (!on)
        owner.onConnected(false);
}

void Session::setOutage(bool on) {
    outage = on;
    if (outage && phase != Phase::Closed) {
        // onFailure stays silent for a ready session without a token, so the outage is reported
        // separately below.
        onFailure();
        owner.onConnected(false);
    }
}

void Session::restart() {
    close();
    backOffMs = 0;
    open();
}

void Session::reconnectIfDue() {
    // With a stepped clock no timer is posted, and this check is what brings the retry.
    if (nowMs() >= retryAtMs)
        open();
}

std::int64_t Session::send(wire::Request request) {
    request.id = ++lastId;
    socket->send(wire::encode(request));
    return request.id;
}

std::int64_t Session::nowMs() const {
    using namespace std::chrono;
    return settings.clockMs ? settings.clockMs()
                            : duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Session::open() {
    if (!wanted || phase != Phase::Closed)
        return;
    // Counted even during an outage, since a retry timer compares this number to see whether a
    // later attempt has overtaken it.
    ++attempts;
    if (outage)
        return onFailure();
    phase = Phase::Opening;
    socket = network.open(
        url, settings.patience,
        {.onFrame = [this](std::string_view frame) { onFrame(frame); }, .onClosed = [this] { onFailure(); }});
}

void Session::close() {
    socket.reset();
    // The phase changes before the owner is told, so isReady is already false inside onLost.
    if (std::exchange(phase, Phase::Closed) == Phase::Ready)
        owner.onLost();
}

void Session::onFrame(std::string_view frame) {
    const auto message = wire::decodeServerMessage(frame);
    if (!message)
        return onFailure();
    if (phase == Phase::Ready)
        return owner.onMessage(*message);

    const auto* hello = std::get_if<wire::Hello>(&*message);
    const auto* reply = std::get_if<wire::Reply>(&*message);
    if (phase == Phase::Opening && hello && hello->protocol == wire::protocolVersion)
        onHello(*hello);
    else if (phase == Phase::SigningIn && reply)
        onSignedIn(reply->status);
    else
        onFailure();
}

void Session::onHello(const wire::Hello& hello) {
    // A greeting of 10000 ms read at 9400 ms on the device gives an offset of 600.
    offsetMs = std::clamp<std::int64_t>(hello.timeMs, 0, maxServerTimeMs) - nowMs();
    token = accounts.token();
    if (token.empty())
        return becomeReady();
    phase = Phase::SigningIn;
    send({.op = wire::Op::Auth, .token = token});
}

void Session::onSignedIn(wire::Status status) {
    // A denial signs the user out only if the token sent is still the current one. If the account
    // has changed meanwhile, the denial concerns the old token, and a retry picks up the new one.
    if (status == wire::Status::Ok)
        becomeReady();
    else if (status == wire::Status::Denied && token == accounts.token())
        accounts.signOut(); // Which restarts every session.
    else
        onFailure();
}

void Session::becomeReady() {
    phase = Phase::Ready;
    backOffMs = 0;
    owner.onConnected(true);
    owner.onReady();
}

void Session::onFailure() {
    // The server closes a socket that nobody signs in on, which says nothing about reaching it.
    const bool expected = phase == Phase::Ready && token.empty();
    close();
    // Successive failures wait 250, 500, 1000, 2000 and then 4000 ms; restart and becomeReady set
    // the count back to zero.
    backOffMs = std::clamp(2 * backOffMs, minBackOffMs, maxBackOffMs);
    retryAtMs = nowMs() + backOffMs;
    if (!settings.steppedClock)
        network.postAfter(std::chrono::milliseconds(backOffMs), [this, failed = attempts] {
            if (attempts == failed)
                open();
        });
    if (!expected)
        owner.onConnected(false);
}

} // namespace firebase::detail
