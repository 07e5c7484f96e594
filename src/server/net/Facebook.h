#pragma once

#include <atomic>
#include <optional>
#include <string>

namespace server {

struct FacebookProfile {
    std::string id;
    std::string name;
};

/// Asks `url` whose access token this is. Nothing if it is nobody's, or no answer comes within
/// `timeoutMs`. Blocks, so it is for a worker thread; setting `cancelled` ends it within a second.
std::optional<FacebookProfile> fetchFacebookProfile(const std::string& url, const std::string& accessToken,
                                                    int timeoutMs, const std::atomic<bool>& cancelled);

} // namespace server
