#include "server/data/StoreThread.h"

namespace server {

StoreThread::StoreThread(std::unique_ptr<Store> store, Post post)
    : store(std::move(store)), post(std::move(post)) {
    if (this->post)
        thread = std::thread(&StoreThread::writeWhenGiven, this);
}

StoreThread::~StoreThread() {
    if (!thread.joinable())
        return;
    {
        const std::scoped_lock lock(mutex);
        stopping = true;
    }
    wake.notify_one();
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
        next = std::move(batch);
        nextDone = std::move(done);
    }
    wake.notify_one();
}

void StoreThread::writeWhenGiven() {
    std::unique_lock lock(mutex);
    bool foldable = false;
    while (true) {
        wake.wait(lock, [&] { return next || stopping || foldable; });
        // What is not yet stored has not been acknowledged either.
        if (stopping)
            return;
        const Batch batch = std::exchange(next, nullptr);
        Done done = std::exchange(nextDone, nullptr);
        lock.unlock();
        if (batch) {
            const bool stored = store->write(*batch);
            post([done = std::move(done), stored] { done(stored); });
            foldable = true;
        } else {
            // Between batches, a little at a time, so that the next batch waits little for it.
            foldable = store->foldSome();
        }
        lock.lock();
    }
}

} // namespace server
