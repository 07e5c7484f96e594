#pragma once

#include <atomic>
#include <string>

namespace server {

struct FacebookProfile {
    std::string id;
    std::string name;
};

/// What the identity service says of an access token.
struct TokenCheck {
    enum Outcome { Known, Refused, Unreachable, TimedOut } outcome = Refused;
    FacebookProfile profile; ///< Only when known.
};

/// Asks `url` whose access token this is, waiting at most `timeoutMs`. Blocks, so it is for a worker
/// thread; setting `cancelled` ends it within a second.
TokenCheck checkFacebookToken(const std::string& url, const std::string& accessToken, int timeoutMs,
                              const std::atomic<bool>& cancelled);

} // namespace server
