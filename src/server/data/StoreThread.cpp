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
    writer = std::thread(&StoreThread::writeWhenGiven, this);
    syncer = std::thread(&StoreThread::syncWhenWritten, this);
    pthread_setname_np(syncer.native_handle(), "sync");
}

StoreThread::~StoreThread() {
    if (!writer.joinable())
        return;
    {
        const std::scoped_lock lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    writer.join();
    {
        const std::scoped_lock lock(syncMutex);
        syncStopping = true;
    }
    syncWake.notify_one();
    syncer.join();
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

void StoreThread::writeWhenGiven() {
    std::unique_lock lock(mutex);
    bool foldable = false;
    std::vector<std::span<const Change>> changes;
    while (true) {
        wake.wait(lock, [&] { return !given.empty() || stopping || foldable; });
        // What is not yet stored has not been acknowledged either.
        if (stopping)
            return;
        std::vector<Given> batches = std::exchange(given, {});
        const std::optional<uint64_t> refused = refusedEra;
        lock.unlock();
        if (!batches.empty()) {
            changes.clear();
            for (const Given& batch : batches)
                if (!refused || batch.era > *refused)
                    changes.emplace_back(*batch.batch);
            const bool written = !syncFailed && (changes.empty() || store->writeUnsynced(changes));
            std::vector<Unsynced> unsynced;
            for (Given& batch : batches)
                unsynced.push_back({std::move(batch.done), written && (!refused || batch.era > *refused)});
            if (!written) {
                lock.lock();
                refusedEra = batches.back().era;
                lock.unlock();
            }
            startSync(std::move(unsynced));
            foldable = written;
        } else {
            // Between batches, a little at a time, so that the next batch waits little for it.
            foldable = !syncFailed && store->foldSome();
        }
        lock.lock();
    }
}

void StoreThread::startSync(std::vector<Unsynced> written) {
    {
        const std::scoped_lock lock(syncMutex);
        std::ranges::move(written, std::back_inserter(toSync));
    }
    syncWake.notify_one();
}

void StoreThread::syncWhenWritten() {
    bool failed = false;
    std::unique_lock lock(syncMutex);
    while (true) {
        syncWake.wait(lock, [&] { return !toSync.empty() || syncStopping; });
        if (syncStopping)
            return;
        std::vector<Unsynced> batches = std::exchange(toSync, {});
        lock.unlock();
        const bool anyWritten = std::ranges::any_of(batches, &Unsynced::written);
        if (anyWritten && !failed && !store->sync()) {
            std::fprintf(stderr,
                         "Writes are refused until the server starts again: the disk failed a sync\n");
            failed = true;
            syncFailed = true;
        }
        post([batches = std::move(batches), failed] {
            for (const Unsynced& batch : batches)
                batch.done(batch.written && !failed);
        });
        lock.lock();
    }
}

} // namespace server
