/*
 * Performs each call with blocking curl on a thread of its own and brings the outcome back as a
 * network task. `calls` holds the running threads; it is changed on the network thread, so it
 * needs no lock.
 */
#include "firebase/detail/Http.h"

#include "firebase/detail/Url.h"
#include "wire/Json.h"

#include <curl/curl.h>

namespace firebase::detail {
namespace {

constexpr std::size_t maxAnswerBytes = 64 * 1024;
constexpr std::size_t maxCalls = 16;

struct Call {
    std::string url;
    std::string body;
    std::string token;
    std::chrono::milliseconds limit;
};

struct Response {
    long status = 0; ///< 0 when no whole answer came.
    std::string body;
};

// Returning fewer bytes than were offered makes curl abort, so an answer above 65536 bytes ends
// with status 0, as Disconnected.
std::size_t append(char* data, std::size_t, std::size_t bytes, std::string* body) {
    return body->append(data, bytes).size() <= maxAnswerBytes ? bytes : 0;
}

// Curl calls this during the transfer, and a nonzero result ends it; this is how destroying the
// `jthread` cuts a call short.
int isAbandoned(std::stop_token* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return stop->stop_requested();
}

Response perform(const Call& call, std::stop_token stop) {
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    if (!call.token.empty())
        headers = curl_slist_append(headers, ("Authorization: Bearer " + call.token).c_str());

    Response response;
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, call.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROXY, ""); // The sockets to the same server use none either.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(call.limit.count()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // Curl keeps this pointer without copying the text, so `call` must outlive the transfer.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, call.body.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, isAbandoned);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stop);
    // Unless this is 0, curl never calls the progress function.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    if (curl_easy_perform(curl) == CURLE_OK)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
    return response;
}

Error errorOf(long status) {
    switch (status) {
    case 0: return Error::Disconnected;
    case 200: return Error::None;
    case 401: return Error::Denied;
    case 400:
    case 404: return Error::Invalid;
    default: return Error::Unavailable;
    }
}

} // namespace

void Http::post(std::string_view path, const wire::Value& body, const std::string& token, Answer answer) {
    [[maybe_unused]] static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    // Here `answer` runs before `post` returns.
    if (outage || calls.size() >= maxCalls)
        return answer(outage ? Error::Disconnected : Error::Unavailable, {});

    const Call call{httpUrl(settings.serverUrl, path), wire::toJson(body), token, settings.patience};
    // The empty slot comes first so that the thread can capture its own place; list iterators
    // survive changes to other elements.
    const auto thread = calls.emplace(calls.end());
    *thread = std::jthread([this, thread, call, answer = std::move(answer)](std::stop_token stop) mutable {
        // `perform` runs while the capture is built, thus on the call's thread; only the finished
        // response crosses over.
        network.post([this, thread, answer = std::move(answer), response = perform(call, stop)] {
            // Joins a thread that has at most its return left. This cannot overtake the assignment
            // above, which also runs on the network thread. Erasing before answering frees the
            // slot for a call made by `answer`.
            calls.erase(thread);
            answer(errorOf(response.status), wire::parseJson(response.body).value_or(wire::Value()));
        });
    });
}

} // namespace firebase::detail
