#include "server/net/IoThreads.h"

#include <algorithm>
#include <atomic>
#include <iterator>

#include <boost/asio/post.hpp>

namespace server {

namespace asio = boost::asio;

IoThreads::IoThreads(int count, asio::io_context& hub) : hub(hub) {
    for (int i = 0; i < count; ++i) {
        Lane& lane = *lanes.emplace_back(std::make_unique<Lane>());
        lane.thread = std::thread([&lane] { lane.io.run(); });
    }
}

IoThreads::Lane& IoThreads::next() {
    return *lanes[nextLane++ % lanes.size()];
}

void IoThreads::toHub(Lane& lane, Task task) {
    {
        const std::scoped_lock lock(lane.inboxMutex);
        lane.inbox.push_back(std::move(task));
    }
    // The hub clears the flag before it empties the inboxes, so a task that finds it set is taken along.
    if (!hubWakePending.exchange(true))
        asio::post(hub, [this] { runInboxes(); });
}

void IoThreads::runInboxes() {
    hubWakePending = false;
    for (const auto& lane : lanes) {
        {
            const std::scoped_lock lock(lane->inboxMutex);
            std::swap(lane->inbox, lane->running);
        }
        for (Task& task : lane->running)
            task();
        lane->running.clear();
    }
}

void IoThreads::deliver() {
    for (const auto& lane : lanes) {
        if (lane->outgoing.empty())
            continue;
        bool wake = false;
        {
            const std::scoped_lock lock(lane->outboxMutex);
            if (lane->outbox.empty())
                std::swap(lane->outbox, lane->outgoing);
            else
                std::ranges::move(lane->outgoing, std::back_inserter(lane->outbox));
            wake = !std::exchange(lane->sendPending, true);
        }
        lane->outgoing.clear();
        if (wake)
            asio::post(lane->io, [&lane = *lane] { sendOutbox(lane); });
    }
}

void IoThreads::sendOutbox(Lane& lane) {
    {
        const std::scoped_lock lock(lane.outboxMutex);
        std::swap(lane.outbox, lane.sending);
        lane.sendPending = false;
    }
    for (const auto& [outlet, frame] : lane.sending)
        outlet->put(frame);
    lane.sending.clear();
}

void IoThreads::afterDelivered(std::function<void()> then) {
    auto waiting = std::make_shared<std::atomic<size_t>>(lanes.size());
    auto done = std::make_shared<std::function<void()>>(std::move(then));
    for (const auto& lane : lanes) {
        // A socket's write of what it was handed is a task of its own, which the tasks that ran
        // before this one have queued: so this waits one turn more.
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
