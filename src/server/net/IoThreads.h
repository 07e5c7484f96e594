#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "server/Frame.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

namespace server {

/// Where the frames that the hub sends are handed over: on the lane's thread, or on the hub's.
class Outlet {
public:
    virtual void put(std::string_view frame) = 0;
    /// Gathers the frame on the hub's thread. True if the caller is then to call `flushFromHub`, once it
    /// has gathered all that it has for this outlet, so that they leave in one system call.
    virtual bool appendFromHub(std::string_view frame) = 0;
    virtual void flushFromHub() = 0;

protected:
    ~Outlet() = default;
};

/// The threads that read, write and parse the WebSockets' frames, so that the hub's thread only judges
/// and applies what they carry. Each socket belongs to one lane, which has one thread.
///
/// What the hub sends gathers for each lane, and `deliver` hands each lane all of it in one task: one
/// wake-up for a lane, and one system call for each socket, however many frames. A few frames, though,
/// cost less to send than a lane that sleeps does to wake: those the hub's thread sends itself, unless
/// the lane still has frames of the hub's to take in, which go first. The other way, what a lane hands
/// the hub waits in the lane's inbox, which the hub empties in one task.
class IoThreads {
public:
    using Task = std::function<void()>;

    struct Lane {
        boost::asio::io_context io{1};
        boost::asio::executor_work_guard<boost::asio::io_context::executor_type> busy{io.get_executor()};
        // These go after `io`, whose sockets their tasks and outlets hold.
        /// Only the hub's thread touches it.
        std::vector<std::pair<std::shared_ptr<Outlet>, Frame>> outgoing;
        /// Tasks of frames that the hub has handed it and it has yet to take in.
        std::atomic<int> handed = 0;
        std::mutex inboxMutex;
        std::vector<Task> inbox;
        std::vector<Task> running;     ///< The hub's.
        std::vector<Outlet*> flushing; ///< The hub's, while it sends the lane's frames itself.
        std::thread thread;
    };

    /// `hub` is the hub thread's, which need not be constructed yet.
    IoThreads(int count, boost::asio::io_context& hub);
    IoThreads(const IoThreads&) = delete;
    ~IoThreads() { stop(); }

    /// Each new socket goes to the next lane in turn. On the hub's thread.
    Lane& next();

    /// On the hub's thread: `frame` leaves on `outlet`'s lane at the next `deliver`, after all that was
    /// sent to it before.
    static void send(Lane& lane, std::shared_ptr<Outlet> outlet, const Frame& frame) {
        lane.outgoing.emplace_back(std::move(outlet), frame);
    }
    /// On the lane's thread: runs `task` on the hub's, after all that the lane handed it before.
    void toHub(Lane& lane, Task task);

    /// On the hub's thread: hands each lane what was sent to it since the last time.
    void deliver();
    /// Calls `then`, on some lane, once every lane has taken in what was delivered to it so far, and each
    /// socket has offered that to the system, which takes what fits in its buffer. A socket whose peer
    /// reads slowly keeps back what did not fit, and all that comes after it, until the peer makes room;
    /// so this is no sign that a peer has been sent everything.
    void afterDelivered(std::function<void()> then);

    /// Ends the threads, leaving their sockets and what they had to do.
    void stop();

    /// On the hub's thread, after each turn. An idle hub still takes a turn each second.
    void noteHubAlive() { hubAliveAt = Clock::now().time_since_epoch().count(); }
    /// Whether the hub has taken no turn for so long that it must be stuck. Its sockets then close at
    /// their next pings, as they would have fallen silent when they were the hub's, rather than be kept
    /// alive by the pings that their lane answers while nothing else is.
    bool isHubStuck() const {
        return Clock::now() - Clock::time_point(Clock::duration(hubAliveAt.load())) > stuckAfter;
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds stuckAfter{5};
    /// So many frames for one lane, and bytes of them, the hub's thread sends itself, at most. What it
    /// gathers for a socket before it sends, it adds to the debt that drops a peer that does not read.
    static constexpr size_t sentByHub = 8;
    static constexpr size_t sentByHubBytes = 64 * 1024;

    static void runInbox(Lane& lane);
    static bool isSentByHub(const Lane& lane);

    boost::asio::io_context& hub;
    std::vector<std::unique_ptr<Lane>> lanes;
    size_t nextLane = 0;
    std::atomic<Clock::rep> hubAliveAt = Clock::now().time_since_epoch().count();
};

} // namespace server
