#pragma once

#include "engine/core/Lifetime.h"

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

struct DownloadTask {
    std::string url;
    std::string storagePath;
    std::string identifier;
    std::size_t maxBytes = std::size_t{4} << 20;
    int timeoutSeconds = 15;
    /// Judges the complete file, on the download's thread, before it gets its name. Empty takes any.
    std::function<bool(const std::string& path)> accepts;
};

struct DownloadError {
    int code = 0;
    int internalCode = 0;
    std::string description;
};

/// Fetches http and https addresses into files, in the background. A file appears whole or not at all.
/// Reports arrive on the engine thread; destroying the downloader cancels them without waiting.
class Downloader {
public:
    ~Downloader();

    void download(DownloadTask task);
    /// Cancels the downloads of every downloader, for a tidy exit.
    static void cancelAll();

    std::function<void(const DownloadTask&)> onSuccess;
    std::function<void(const DownloadTask&, const DownloadError&)> onError;

private:
    Lifetime lifetime;
};

} // namespace engine
