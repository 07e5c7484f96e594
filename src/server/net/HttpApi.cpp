/*
 * Turns each HTTP request into one response: `handle` matches the method and path as a single
 * string, and each branch either responds at once or passes the responder on to be called later.
 * Sign-ups must first get past a limit for each address, which rests on a map of recent times,
 * swept as sign-ups arrive and not by a timer. Replies that report new state go through
 * `respondOnceStored`, which holds them back until the hub says whether that state was stored.
 */
#include "server/net/HttpApi.h"

#include "server/Hub.h"
#include "server/data/Accounts.h"
#include "wire/Json.h"

#include <algorithm>
#include <cctype>

namespace server {
namespace {

constexpr int64_t minuteMs = 60'000;
constexpr int64_t hourMs = 60 * minuteMs;
constexpr int maxSignUpsPerHour = 30;
// Bounds the memory of the sign-up map: with 30 times for each address, it holds at most 3,000,000
// times.
constexpr size_t maxAddressesPerHour = 100'000;

HttpResponse failure(unsigned status, const char* text) {
    return {status, Value::Map{{"error", text}}};
}

Value toValue(const Credentials& credentials) {
    return Value::Map{{"uid", credentials.uid}, {"token", credentials.token}};
}

/// The token of `Bearer TOKEN`. HTTP reads the scheme whatever its case, and allows more than one space
/// after it.
std::optional<std::string_view> bearerToken(std::string_view header) {
    constexpr std::string_view scheme = "bearer";
    // The size is tested first, so that reading the character after the scheme stays within the
    // header.
    if (header.size() <= scheme.size() || header[scheme.size()] != ' ' ||
        !std::ranges::equal(header.substr(0, scheme.size()), scheme,
                            [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
        return std::nullopt;
    // With `Bearer  abc` the search starts at index 6 and stops at 8, which gives `abc`. A header
    // with only spaces after the scheme has no token. The result is a view into the header, so it
    // must not outlive it.
    const size_t start = header.find_first_not_of(' ', scheme.size());
    return start == std::string_view::npos ? std::nullopt : std::optional(header.substr(start));
}

} // namespace

HttpApi::HttpApi(Hub& hub, Clock clock, CheckToken checkToken)
    : hub(hub), clock(std::move(clock)), checkToken(std::move(checkToken)) {}

void HttpApi::handle(const HttpRequest& request, const Respond& respond) {
    const std::string route = request.method + ' ' + request.path;
    const bool isGuest = route == "POST /auth/anonymous";
    const bool isFacebook = route == "POST /auth/facebook";
    // `admitSignUp` counts the attempt as it admits it, so it must run only for these two routes.
    // A Facebook attempt counts even if its token is then refused.
    if ((isGuest || isFacebook) && !admitSignUp(request.address))
        respond(failure(429, "too many sign-ups from this address"));
    else if (isGuest)
        respondOnceStored(toValue(signUpGuest(hub.databases())), respond);
    else if (isFacebook)
        signInWithFacebook(request, respond);
    else if (route == "POST /functions/requestForBot")
        requestForBot(request, respond);
    else if (route == "GET /health")
        respond({200, Value::Map{{"ok", true}}});
    else
        respond(failure(404, "not found"));
}

void HttpApi::signInWithFacebook(const HttpRequest& request, const Respond& respond) {
    if (!checkToken)
        return respond(failure(401, "Facebook sign-in is not set up on this server"));
    // Equality is enough, since the count rises by one at a time, right after this test.
    if (tokensBeingChecked == maxTokensBeingChecked)
        return respond(failure(503, "too many sign-ins at once"));

    // Counted before the call, so that a checker that reports back at once still finds its own
    // count to take off. Each check must report exactly once, or the count drifts.
    ++tokensBeingChecked;
    // A body that is not JSON becomes a null value, and the checker's outcome then decides the
    // answer.
    const Value body = wire::parseJson(request.body).value_or(Value());
    // The callback may run after this method has returned, so it copies `respond`. It holds a bare
    // `this`, so the object must outlive every pending check.
    checkToken(body["accessToken"].asString(), [this, respond](const TokenCheck& check) {
        --tokensBeingChecked;
        // Unchecked is refused too, but says so, since the same token may pass later.
        switch (check.outcome) {
        case TokenCheck::Refused: return respond(failure(401, "the access token was refused"));
        case TokenCheck::TimedOut:
            return respond(failure(401, "the identity service did not answer in time"));
        case TokenCheck::Unreachable:
            return respond(failure(401, "the identity service could not be reached"));
        case TokenCheck::Known: break;
        }
        // Only a known token gets this far. The qualifier is needed, since the member function of
        // the same name hides the free one.
        const Credentials credentials = server::signInWithFacebook(hub.databases(), check.profile.id);
        respondOnceStored(toValue(credentials).with({"name"}, check.profile.name), respond);
    });
}

void HttpApi::requestForBot(const HttpRequest& request, const Respond& respond) {
    const auto token = bearerToken(request.authorization);
    const auto uid = token ? userOfToken(hub.databases(), *token) : std::nullopt;
    if (!uid)
        return respond(failure(401, "a valid token is needed"));
    // The body repeats the user's request. The queue is the better witness of it.
    hub.requestComputers(*uid);
    respondOnceStored(Value::Map{{"result", Value()}}, respond);
}

void HttpApi::respondOnceStored(Value body, const Respond& respond) {
    hub.afterStored([body = std::move(body), respond](bool stored) {
        respond(stored ? HttpResponse{200, body} : failure(503, "the server cannot write"));
    });
}

bool HttpApi::admitSignUp(const std::string& address) {
    if (address.empty())
        return true;
    // An hour that begins at each sign-up, not on the clock's hours, so that none admits twice as many
    // across the turn of one.
    const int64_t nowMs = clock();
    // Drops the times that are a full hour old and tells whether none is left. A sign-up at 0
    // still counts at 3,599,999 ms and is gone at 3,600,000.
    const auto forget = [nowMs](std::vector<int64_t>& times) {
        std::erase_if(times, [nowMs](int64_t timeMs) { return timeMs + hourMs <= nowMs; });
        return times.empty();
    };
    // The sweep walks the whole map, so it runs once a minute at most. The second test covers a
    // clock set back, which would otherwise put off sweeps until it caught up.
    if (nowMs - lastSweepMs >= minuteMs || nowMs < lastSweepMs) {
        lastSweepMs = nowMs;
        for (auto entry = recentSignUps.begin(); entry != recentSignUps.end();)
            entry = forget(entry->second) ? recentSignUps.erase(entry) : std::next(entry);
    }
    // Must come before the `[]` below, which adds an entry for a new address. An address already
    // in the map may go on even when the map is full.
    if (recentSignUps.size() == maxAddressesPerHour && !recentSignUps.contains(address))
        return false;
    std::vector<int64_t>& times = recentSignUps[address];
    // The last sweep may be almost a minute old, so this address is brought up to date before it
    // is counted.
    forget(times);
    // A refused attempt is not recorded, so trying again does not lengthen the wait.
    if (std::ssize(times) == maxSignUpsPerHour)
        return false;
    times.push_back(nowMs);
    return true;
}

} // namespace server
