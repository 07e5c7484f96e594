/*
 * Stores batches on worker threads and hands their results to `post`, or does it all in the
 * caller's thread if there is no `post`. Under one mutex, a batch moves from `given` to `unsynced`
 * once its write was tried, and its result is posted after the sync that follows, so one worker
 * can write while another syncs. `writing` admits one thread at a time to writes, folds and taking
 * back, and `syncing` one to syncs. A refused batch goes the same way with a null pointer, which
 * keeps results in order.
 */
#include "server/data/StoreThread.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include <pthread.h>

namespace server {

StoreThread::StoreThread(std::unique_ptr<Store> store, Post post)
    : store(std::move(store)), post(std::move(post)) {
    if (!this->post)
        return;
    for (std::thread& thread : threads) {
        thread = std::thread(&StoreThread::work, this);
        pthread_setname_np(thread.native_handle(), "store");
    }
}

StoreThread::~StoreThread() {
    if (!threads.front().joinable())
        return;
    {
        // Set under the mutex, so that a worker between its test of `stopping` and its wait cannot
        // miss the wake.
        const std::scoped_lock lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& thread : threads)
        thread.join();
}

void StoreThread::write(Batch batch, Done done) {
    if (!post) {
        done(store->write(*batch));
        while (store->foldSome()) {
        }
        return;
    }
    {
        const std::scoped_lock lock(mutex);
        given.push_back({std::move(batch), std::move(done), era});
    }
    wake.notify_one();
}

void StoreThread::startAfresh() {
    const std::scoped_lock lock(mutex);
    ++era;
}

void StoreThread::work() {
    std::unique_lock lock(mutex);
    while (true) {
        // What is not yet stored has not been acknowledged either.
        if (stopping)
            return;
        // Writes come before syncs, and folds run only when neither can start.
        if (!given.empty() && !writing)
            writeGiven(lock);
        else if (!unsynced.empty() && !syncing)
            syncWritten(lock);
        else if (foldable && !writing && !syncFailed)
            fold(lock);
        else
            wake.wait(lock);
    }
}

void StoreThread::writeGiven(std::unique_lock<std::mutex>& lock) {
    std::vector<Given> batches = std::exchange(given, {});
    const std::optional<uint64_t> refused = refusedEra;
    const bool failed = syncFailed;
    writing = true;
    lock.unlock();

    std::vector<std::span<const Change>> changes;
    for (const Given& batch : batches)
        if (!refused || batch.era > *refused)
            changes.emplace_back(*batch.batch);
    const bool written = !failed && (changes.empty() || store->writeUnsynced(changes));

    lock.lock();
    writing = false;
    for (Given& batch : batches) {
        // After a refusal in era 3, batches of era 3 are refused untried, and those of era 4,
        // after `startAfresh`, are tried again.
        const bool taken = written && (!refused || batch.era > *refused);
        unsynced.push_back({taken ? std::move(batch.batch) : nullptr, std::move(batch.done)});
    }
    // The last batch has the highest era, since batches queue in order and `era` only grows.
    if (!written)
        refusedEra = batches.back().era;
    foldable = foldable || written;
    handOver();
}

void StoreThread::syncWritten(std::unique_lock<std::mutex>& lock) {
    std::vector<Written> batches = std::exchange(unsynced, {});
    const bool anyWritten =
        std::ranges::any_of(batches, [](const Written& batch) { return batch.batch != nullptr; });
    bool failed = syncFailed;
    syncing = true;
    lock.unlock();

    if (anyWritten && !failed && !store->sync()) {
        std::fprintf(stderr, "Writes are refused until the server starts again: the disk failed a sync\n");
        failed = true;
        lock.lock();
        syncFailed = true;
        // `syncing` stays true meanwhile, so no other result can be posted before these.
        takeBack(lock, batches);
        lock.unlock();
    }
    // Posted before another sync can start, so that the results leave in order.
    post([batches = std::move(batches), failed] {
        for (const Written& batch : batches)
            batch.done(batch.batch != nullptr && !failed);
    });

    lock.lock();
    syncing = false;
}

void StoreThread::takeBack(std::unique_lock<std::mutex>& lock, std::vector<Written>& batches) {
    // The wait releases the mutex, so a write under way can finish and join `unsynced`. It is then
    // taken back as well, and its batch reported as failed with the others.
    wake.wait(lock, [this] { return !writing; });
    std::ranges::move(unsynced, std::back_inserter(batches));
    unsynced.clear();
    writing = true;
    lock.unlock();

    std::vector<std::span<const Change>> written;
    for (const Written& batch : batches)
        if (batch.batch)
            written.emplace_back(*batch.batch);
    if (!store->takeBack(written))
        std::fprintf(stderr, "Writes that failed to sync could not be taken back\n");

    lock.lock();
    writing = false;
    wake.notify_one();
}

void StoreThread::fold(std::unique_lock<std::mutex>& lock) {
    writing = true;
    lock.unlock();
    // A little at a time, so that the next batch waits little for it.
    const bool more = store->foldSome();
    lock.lock();
    writing = false;
    // Once nothing is left, or a fold fails, folding rests until a write succeeds.
    foldable = more;
    handOver();
}

void StoreThread::handOver() {
    // This thread goes on with what came meanwhile, if anything, and the other, if it waits, syncs what was
    // written. A sync that failed may be waiting to take it back.
    if (syncFailed)
        wake.notify_all();
    else if (!given.empty() && !unsynced.empty())
        wake.notify_one();
}

} // namespace server
