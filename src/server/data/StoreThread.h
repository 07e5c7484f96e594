#pragma once

#include "server/data/Store.h"

#include <array>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace server {

/// Runs a store's writes and syncs on two threads of its own, so that whoever makes the changes goes on
/// with the next while the disk syncs the last. Either thread writes what is given, and then syncs it
/// unless the other is syncing already; so the batches that come during a sync are written meanwhile,
/// and the next sync serves them all. Batches that wait together are written together. When nothing
/// waits, a thread folds.
///
/// A sync that fails leaves unknown what the disk holds of the batches it was for. Those, and those
/// written beside it, are refused and taken back with a write of their own, and every batch after them is
/// refused until a new StoreThread opens the store afresh.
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
    struct Given {
        Batch batch;
        Done done;
        uint64_t era; ///< How often `startAfresh` had been called when it was given.
    };
    /// A batch, if it was written at all, with its `done`.
    struct Written {
        Batch batch;
        Done done;
    };

    void work();
    /// Each with the lock held, which it lets go while the store works.
    void writeGiven(std::unique_lock<std::mutex>& lock);
    void syncWritten(std::unique_lock<std::mutex>& lock);
    void fold(std::unique_lock<std::mutex>& lock);
    /// Once the connection is free again, wakes the other thread if there is work for both.
    void handOver();
    /// Once a sync of these has failed, with the lock held: takes them back, and what was written beside it.
    void takeBack(std::unique_lock<std::mutex>& lock, std::vector<Written>& batches);

    std::unique_ptr<Store> store;
    Post post;

    std::mutex mutex;
    std::condition_variable wake;
    std::vector<Given> given;
    /// Written and not yet synced, in order.
    std::vector<Written> unsynced;
    /// Whether a thread is using the store's connection, to write or fold, and whether one is syncing.
    bool writing = false;
    bool syncing = false;
    bool foldable = false;
    uint64_t era = 0;
    /// Batches of this era are refused, and of those before: one of them was.
    std::optional<uint64_t> refusedEra;
    /// Once a sync has failed, nothing more is written.
    bool syncFailed = false;
    bool stopping = false;

    std::array<std::thread, 2> threads;
};

} // namespace server
