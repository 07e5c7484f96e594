#pragma once

#include "server/data/Store.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace server {

/// Runs a store's writes on a thread of its own, one batch at a time, so that whoever makes the changes
/// goes on with the next while the disk syncs the last. Between batches it lets the store fold.
class StoreThread {
public:
    using Batch = std::shared_ptr<const std::vector<Change>>;
    using Done = std::function<void(bool stored)>;
    /// Runs a task on the thread that hands in the batches.
    using Post = std::function<void(std::function<void()>)>;

    /// Without `post`, every write is stored at once, on the caller's thread.
    StoreThread(std::unique_ptr<Store> store, Post post);
    StoreThread(const StoreThread&) = delete;
    /// Waits for a write under way, whose result is then posted to nobody's harm.
    ~StoreThread();

    /// Stores the batch and then posts `done`. Only once the last batch's `done` has run may the next come.
    void write(Batch batch, Done done);

private:
    void writeWhenGiven();

    std::unique_ptr<Store> store;
    Post post;

    std::mutex mutex;
    std::condition_variable wake;
    Batch next;
    Done nextDone;
    bool stopping = false;
    std::thread thread;
};

} // namespace server
