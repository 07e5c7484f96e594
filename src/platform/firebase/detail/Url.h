#pragma once

#include <string>
#include <string_view>

namespace firebase::detail {

struct Url {
    bool secure = false;
    std::string host; ///< An IPv6 address has no brackets.
    std::string port;
    std::string authority; ///< Host and port, as the Host header wants them.
    std::string path;
};

/// Whatever is no "ws" or "wss" address gives an empty host and port, which lead nowhere.
Url parseSocketUrl(const std::string& text);

/// The socket address of a path such as "/main" on the server, and the same over HTTP.
std::string socketUrl(std::string serverUrl, std::string_view path);
std::string httpUrl(const std::string& serverUrl, std::string_view path);

/// Percent-encoding, for a value in a query.
std::string escape(const std::string& text);
std::string unescape(const std::string& text);

} // namespace firebase::detail
