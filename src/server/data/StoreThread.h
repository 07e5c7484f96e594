#pragma once

#include "server/data/Store.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace server {

/// Runs a store's writes on a thread of its own and their syncs on another, so that whoever makes the
/// changes goes on with the next while the disk syncs the last, and the next batches are written while
/// it syncs. Batches that wait together are written together, and one sync serves every batch written
/// before it starts. Between batches the store folds.
///
/// A sync that fails leaves unknown what the disk holds of the batches it was for, so those and every
/// batch after them are refused until a new StoreThread opens the store afresh.
class StoreThread {
public:
    using Batch = std::shared_ptr<const std::vector<Change>>;
    using Done = std::function<void(bool stored)>;
    /// Runs a task on the thread that hands in the batches.
    using Post = std::function<void(std::function<void()>)>;

    /// Without `post`, every write is stored at once, on the caller's thread.
    StoreThread(std::unique_ptr<Store> store, Post post);
    StoreThread(const StoreThread&) = delete;
    /// Waits for a write or a sync under way, whose results are then posted to nobody's harm.
    ~StoreThread();

    /// Stores the batch, then posts `done`. The `done`s run in the order of their batches. Once one is
    /// refused, so is every batch given before the next `startAfresh`, since those were made on top of it.
    void write(Batch batch, Done done);
    /// Lets the batches given from now on be written again, after a refused one.
    void startAfresh();

private:
    /// A batch's `done`, with whether it was written at all.
    struct Unsynced {
        Done done;
        bool written;
    };

    void writeWhenGiven();
    void syncWhenWritten();
    void startSync(std::vector<Unsynced> written);

    std::unique_ptr<Store> store;
    Post post;

    struct Given {
        Batch batch;
        Done done;
        uint64_t era; ///< How often `startAfresh` had been called when it was given.
    };

    std::mutex mutex;
    std::condition_variable wake;
    std::vector<Given> given;
    uint64_t era = 0;
    /// Batches of this era are refused, and of those before: one of them was.
    std::optional<uint64_t> refusedEra;
    bool stopping = false;

    std::mutex syncMutex;
    std::condition_variable syncWake;
    std::vector<Unsynced> toSync;
    bool syncStopping = false;
    /// Set by the syncer once a sync fails; the writer then writes nothing more.
    std::atomic<bool> syncFailed = false;

    std::thread writer;
    std::thread syncer;
};

} // namespace server
