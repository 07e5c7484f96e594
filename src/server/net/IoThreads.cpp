#include "server/net/IoThreads.h"

#include <atomic>

#include <boost/asio/post.hpp>
#include <fmt/core.h>
#include <pthread.h>

namespace server {

namespace asio = boost::asio;

IoThreads::IoThreads(int count, asio::io_context& hub) : hub(hub) {
    for (int i = 0; i < count; ++i) {
        Lane& lane = *lanes.emplace_back(std::make_unique<Lane>());
        lane.thread = std::thread([&lane] { lane.io.run(); });
        // So that a profile, or the system's list of threads, tells the lanes apart.
        pthread_setname_np(lane.thread.native_handle(), fmt::format("lane {}", i + 1).c_str());
    }
}

IoThreads::Lane& IoThreads::next() {
    return *lanes[nextLane++ % lanes.size()];
}

void IoThreads::toHub(Lane& lane, Task task) {
    std::unique_lock lock(lane.inboxMutex);
    lane.inbox.push_back(std::move(task));
    // Only the first task that finds the inbox empty asks the hub to run it.
    if (lane.inbox.size() > 1)
        return;
    lock.unlock();
    asio::post(hub, [&lane] { runInbox(lane); });
}

void IoThreads::runInbox(Lane& lane) {
    {
        const std::scoped_lock lock(lane.inboxMutex);
        std::swap(lane.inbox, lane.running);
    }
    for (Task& task : lane.running)
        task();
    lane.running.clear();
}

void IoThreads::deliver() {
    for (const auto& lane : lanes) {
        if (lane->outgoing.empty())
            continue;
        if (isSentByHub(*lane)) {
            // A write's reply and its writer's event leave together, in one system call.
            for (const auto& [outlet, frame] : lane->outgoing) {
                if (outlet->appendFromHub(frame.text()))
                    lane->flushing.push_back(outlet.get());
            }
            for (Outlet* outlet : lane->flushing)
                outlet->flushFromHub();
            lane->flushing.clear();
            lane->outgoing.clear();
            continue;
        }
        lane->handed.fetch_add(1, std::memory_order_relaxed);
        asio::post(lane->io, [&lane = *lane, frames = std::exchange(lane->outgoing, {})] {
            for (const auto& [outlet, frame] : frames)
                outlet->put(frame.text());
            lane.handed.fetch_sub(1, std::memory_order_release);
        });
    }
}

bool IoThreads::isSentByHub(const Lane& lane) {
    // A socket's frames leave in the order sent, so none goes ahead of those that its lane has yet to
    // take in.
    if (lane.outgoing.size() > sentByHub || lane.handed.load(std::memory_order_acquire) > 0)
        return false;
    size_t bytes = 0;
    for (const auto& [outlet, frame] : lane.outgoing)
        bytes += frame.text().size();
    return bytes <= sentByHubBytes;
}

void IoThreads::afterDelivered(std::function<void()> then) {
    auto waiting = std::make_shared<std::atomic<size_t>>(lanes.size());
    auto done = std::make_shared<std::function<void()>>(std::move(then));
    for (const auto& lane : lanes) {
        // A socket's write of what it was handed is a task of its own, which the tasks that ran
        // before this one have queued, unless one is waiting for the peer already: so this waits one
        // turn more.
        asio::post(lane->io, [&io = lane->io, waiting, done] {
            asio::post(io, [waiting, done] {
                if (waiting->fetch_sub(1) == 1)
                    (*done)();
            });
        });
    }
}

void IoThreads::stop() {
    for (const auto& lane : lanes) {
        lane->io.stop();
        if (lane->thread.joinable())
            lane->thread.join();
    }
}

} // namespace server
