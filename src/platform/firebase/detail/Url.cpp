/*
 * Builds socket and HTTP addresses from the server's address and takes them apart with libcurl.
 * Parsing goes through the HTTP form, so that libcurl supplies the default ports.
 */
#include "firebase/detail/Url.h"

#include <memory>

#include <curl/curl.h>

namespace firebase::detail {
namespace {

// Takes ownership of a string from libcurl and frees it; null becomes an empty string.
std::string take(char* allocated) {
    std::string text = allocated ? allocated : "";
    curl_free(allocated);
    return text;
}

} // namespace

Url parseSocketUrl(const std::string& text) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    if (curl_url_set(parsed.get(), CURLUPART_URL, httpUrl(text, "").c_str(), 0) != CURLUE_OK)
        return {};
    const auto part = [&](CURLUPart which) {
        char* value = nullptr;
        curl_url_get(parsed.get(), which, &value, CURLU_DEFAULT_PORT);
        return take(value);
    };
    const std::string host = part(CURLUPART_HOST);
    return {.secure = part(CURLUPART_SCHEME) == "https",
            .host = host.starts_with('[') ? host.substr(1, host.size() - 2) : host,
            .port = part(CURLUPART_PORT),
            .authority = host + ':' + part(CURLUPART_PORT),
            .path = part(CURLUPART_PATH)};
}

std::string socketUrl(std::string serverUrl, std::string_view path) {
    // Drops one final slash, since the path brings its own.
    if (serverUrl.ends_with('/'))
        serverUrl.pop_back();
    return serverUrl.append(path);
}

std::string httpUrl(const std::string& serverUrl, std::string_view path) {
    if (!serverUrl.starts_with("ws://") && !serverUrl.starts_with("wss://"))
        return {};
    return socketUrl(serverUrl, path).replace(0, 2, "http");
}

std::string escape(const std::string& text) {
    // A length of 0 makes libcurl measure the text itself, up to its first NUL.
    return take(curl_easy_escape(nullptr, text.c_str(), 0));
}

std::string unescape(const std::string& text) {
    return take(curl_easy_unescape(nullptr, text.c_str(), 0, nullptr));
}

} // namespace firebase::detail
