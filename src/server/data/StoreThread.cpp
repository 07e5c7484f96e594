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
    if (!post)
        return done(store->write(*batch));
    {
        const std::scoped_lock lock(mutex);
        next = std::move(batch);
        nextDone = std::move(done);
    }
    wake.notify_one();
}

void StoreThread::writeWhenGiven() {
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [this] { return next || stopping; });
        // What is not yet stored has not been acknowledged either.
        if (stopping)
            return;
        const Batch batch = std::exchange(next, nullptr);
        Done done = std::exchange(nextDone, nullptr);
        lock.unlock();
        const bool stored = store->write(*batch);
        post([done = std::move(done), stored] { done(stored); });
        lock.lock();
    }
}

} // namespace server
