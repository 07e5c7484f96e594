#pragma once

#include "server/Options.h"
#include "server/net/Facebook.h"
#include "wire/Value.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace server {

class Hub;

struct HttpRequest {
    std::string method;
    std::string path;
    std::string authorization;
    std::string body;
    std::string address; ///< The sender's; empty for loopback.
};

struct HttpResponse {
    unsigned status;
    wire::Value body;
};

/// What the HTTP requests mean. All of it runs on the server's thread.
class HttpApi {
public:
    /// Beyond these, a sign-in is refused at once as busy.
    static constexpr int maxTokensBeingChecked = 32;

    using Respond = std::function<void(const HttpResponse&)>;
    using OnChecked = std::function<void(const TokenCheck&)>;
    /// Checks an access token elsewhere, and reports back on the server's thread.
    using CheckToken = std::function<void(const std::string& accessToken, OnChecked)>;

    /// Without `checkToken`, Facebook sign-in is refused.
    HttpApi(Hub& hub, Clock clock, CheckToken checkToken);

    /// Responds once, at once or later.
    void handle(const HttpRequest& request, const Respond& respond);

private:
    void signInWithFacebook(const HttpRequest& request, const Respond& respond);
    void requestForBot(const HttpRequest& request, const Respond& respond);
    void respondOnceStored(wire::Value body, const Respond& respond);
    bool admitSignUp(const std::string& address);

    Hub& hub;
    Clock clock;
    CheckToken checkToken;
    int tokensBeingChecked = 0;
    /// By address, the times of its sign-ups within the last hour, oldest first.
    std::unordered_map<std::string, std::vector<int64_t>> recentSignUps;
    int64_t lastSweepMs = 0;
};

} // namespace server
