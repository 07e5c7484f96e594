/*
 * Runs each download on its own thread and reports the outcome on the engine thread. The worker
 * has curl write through Sink into a pending file, which takes its final name only once the
 * transfer and the task's own check succeed. All downloaders share one list of transfers, which
 * has no lock and so belongs to the engine thread. Erasing an entry destroys its jthread, which
 * requests a stop and joins.
 */
#include "engine/io/Downloader.h"

#include "engine/io/PendingFile.h"

#include <cerrno>
#include <cstring>
#include <list>
#include <optional>
#include <thread>

#include <curl/curl.h>
#include <unistd.h>

namespace engine {
namespace {

enum ErrorCode { fileError = -2, transferError = -3, contentError = -4 };

constexpr long maxRedirects = 5;
constexpr int pollMs = 1000;

using Outcome = std::optional<DownloadError>;

struct Transfer {
    const Downloader* owner = nullptr;
    std::jthread thread;
};

// Never destroyed, so that a downloader may outlive it.
std::list<Transfer>& transfers() {
    static auto* instance = new std::list<Transfer>();
    return *instance;
}

struct Sink {
    PendingFile& file;
    std::size_t bytesLeft;

    // Curl hands over the body in chunks, with an element size of 1. Returning less than count
    // makes it fail the transfer. A chunk over the limit is refused whole: with 10 bytes left, one
    // of 12 writes nothing.
    static std::size_t write(char* bytes, std::size_t, std::size_t count, void* self) {
        auto& sink = *static_cast<Sink*>(self);
        if (count > sink.bytesLeft || !sink.file.write({bytes, count}))
            return 0;
        sink.bytesLeft -= count;
        return count;
    }
};

void configure(CURL* request, const DownloadTask& task, Sink& sink) {
    curl_easy_setopt(request, CURLOPT_URL, task.url.c_str());
    curl_easy_setopt(request, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(request, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(request, CURLOPT_MAXREDIRS, maxRedirects);
    // Turns an HTTP status of 400 or above into a failure, so that an error page is not stored as
    // the file.
    curl_easy_setopt(request, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(request, CURLOPT_TIMEOUT, long{task.timeoutSeconds});
    // Keeps curl from using signals for timeouts, which do not suit a process with many threads.
    curl_easy_setopt(request, CURLOPT_NOSIGNAL, 1L);
    // Cancelling must not wait for a name look-up.
    curl_easy_setopt(request, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(request, CURLOPT_WRITEFUNCTION, &Sink::write);
    curl_easy_setopt(request, CURLOPT_WRITEDATA, &sink);
}

/// As `curl_easy_perform`, but a stop request ends it at once.
CURLcode perform(CURL* request, const std::stop_token& stop) {
    const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), curl_multi_cleanup);
    // Wakes the poll below from the thread that requests the stop. Declared after multi, it is
    // unregistered before the handle is cleaned up.
    const std::stop_callback wake(stop, [&] { curl_multi_wakeup(multi.get()); });
    curl_multi_add_handle(multi.get(), request);
    int count = 0;
    while (!stop.stop_requested() && curl_multi_perform(multi.get(), &count) == CURLM_OK && count > 0)
        curl_multi_poll(multi.get(), nullptr, 0, pollMs, nullptr);

    // Without a message the transfer never finished, because of a stop or a failure of the multi
    // handle, and counts as aborted.
    const CURLMsg* done = curl_multi_info_read(multi.get(), &count);
    const CURLcode result = done ? done->data.result : CURLE_ABORTED_BY_CALLBACK;
    curl_multi_remove_handle(multi.get(), request);
    return result;
}

Outcome fetch(const DownloadTask& task, const std::stop_token& stop) {
    // The thread id gives each running download its own temporary file, even when two share a
    // storage path. On every early return below, the destructor removes that file.
    PendingFile file(task.storagePath, ".part" + std::to_string(gettid()));
    if (!file.isOpen())
        return DownloadError{fileError, errno, std::strerror(errno)};

    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> request(curl_easy_init(), curl_easy_cleanup);
    Sink sink{file, task.maxBytes};
    configure(request.get(), task, sink);
    if (const CURLcode result = perform(request.get(), stop); result != CURLE_OK)
        return DownloadError{transferError, result, curl_easy_strerror(result)};
    if (task.accepts && !task.accepts(file.getTemporaryPath()))
        return DownloadError{contentError, 0, "The file is not what was asked for"};
    if (!file.commit())
        return DownloadError{fileError, errno, std::strerror(errno)};
    return std::nullopt;
}

} // namespace

Downloader::~Downloader() {
    transfers().remove_if([this](const Transfer& transfer) { return transfer.owner == this; });
}

void Downloader::cancelAll() {
    transfers().clear();
}

void Downloader::download(DownloadTask task) {
    const auto report = onEngineThread(lifetime, [this, task](std::thread::id worker, const Outcome& error) {
        // The worker identifies itself by thread id, because its list entry does not exist yet
        // when this closure is made.
        transfers().remove_if([&](const Transfer& transfer) { return transfer.thread.get_id() == worker; });
        // The handlers are copied, as one may destroy the downloader.
        if (error && onError)
            std::function{onError}(task, *error);
        else if (!error && onSuccess)
            std::function{onSuccess}(task);
    });
    transfers().push_back({this, std::jthread([task = std::move(task), report](const std::stop_token& stop) {
                               const Outcome outcome = fetch(task, stop);
                               // A cancelled download ends silently, without even an error.
                               if (!stop.stop_requested())
                                   report(std::this_thread::get_id(), outcome);
                           })});
}

} // namespace engine
