/*
 * Asks a URL who owns an access token, with one blocking libcurl request that carries the token as
 * its bearer credential. Two callbacks can end the transfer early: one when the gathered body
 * grows too long, the other when the caller's shared flag is set. Only a 200 answer whose JSON
 * holds a valid id yields a profile.
 */
#include "server/net/Facebook.h"

#include "wire/Json.h"

#include <algorithm>
#include <memory>

#include <curl/curl.h>

namespace server {
namespace {

constexpr size_t maxAnswerBytes = 16 * 1024;

size_t appendToBody(char* bytes, size_t, size_t count, void* target) {
    std::string& body = *static_cast<std::string*>(target);
    body.append(bytes, count);
    // Any count but the one given makes curl stop with CURLE_WRITE_ERROR. A body of 16384 bytes
    // still passes; one byte more returns 0.
    return body.size() <= maxAnswerBytes ? count : 0;
}

int isCancelled(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // Nonzero aborts the transfer, which the caller then gets as Unreachable.
    return static_cast<const std::atomic<bool>*>(flag)->load();
}

/// A line break in the token would add headers to the request.
bool fitsInHeader(const std::string& token) {
    // Bytes beyond ASCII fail whether char is signed or not: they are either negative or above
    // '~'.
    return !token.empty() && std::ranges::all_of(token, [](char c) { return c > ' ' && c <= '~'; });
}

} // namespace

TokenCheck checkFacebookToken(const std::string& url, const std::string& accessToken, int timeoutMs,
                              const std::atomic<bool>& cancelled) {
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl || !fitsInHeader(accessToken))
        return {TokenCheck::Refused};

    std::string body;
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_HTTPAUTH, CURLAUTH_BEARER);
    curl_easy_setopt(curl.get(), CURLOPT_XOAUTH2_BEARER, accessToken.c_str());
    // Keeps curl from using signals for timeouts, which would be unsafe with several threads.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, appendToBody);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
    // Progress calls are off by default, and without them the flag would go unread.
    curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, isCancelled);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, &cancelled);

    // An answer too long to be a profile is a refusal.
    if (const CURLcode result = curl_easy_perform(curl.get());
        result != CURLE_OK && result != CURLE_WRITE_ERROR)
        return {result == CURLE_OPERATION_TIMEDOUT ? TokenCheck::TimedOut : TokenCheck::Unreachable};
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    const wire::Value profile = wire::parseJson(body).value_or(wire::Value());
    if (status != 200 || !wire::isValidKey(profile["id"].asString()))
        return {TokenCheck::Refused};
    return {TokenCheck::Known, {profile["id"].asString(), profile["name"].asString()}};
}

} // namespace server
