// The least that a match needs: each frame goes to both sockets that connected to the same target.
// It has no accounts, no JSON, no rules and no disk.
//
// With `--sync-to DIR`, it is the least that a server which stores its writes needs: each frame is
// appended to a file in DIR and synced before it is sent. A thread of its own stores the frames in
// batches; while one batch syncs, the frames that arrive gather for the next.

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

namespace beast = boost::beast;
using beast::error_code;
using boost::asio::ip::tcp;

class Session;
using Group = std::vector<std::unique_ptr<Session>>;

void relay(const std::string& frame, const Group& group);

[[noreturn]] void fail(const char* what) {
    std::perror(what);
    std::exit(1);
}

/// The file that frames are appended to, and the thread that appends and syncs them. The file is
/// written whole before the first frame, so that no write lengthens it and a sync has only data to
/// store; the frames wrap to its start when they reach its end.
class Disk {
public:
    Disk(boost::asio::io_context& io, const std::string& folder)
        : io(io), file(open((folder + "/frames").c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)) {
        if (file < 0)
            fail("cannot open the file of frames");
        const std::vector<char> zeros(1 << 20);
        for (size_t at = 0; at < fileBytes; at += zeros.size()) {
            if (!writeAt(zeros.data(), zeros.size(), at))
                fail("cannot fill the file of frames");
        }
        if (fsync(file) != 0)
            fail("cannot fill the file of frames");
        thread = std::jthread([this](std::stop_token stop) { storeBatches(stop); });
        pthread_setname_np(thread.native_handle(), "sync");
    }

    /// On the io thread: the frame goes to its group once it is on the disk.
    void store(std::string frame, const Group& group) {
        const std::lock_guard lock(mutex);
        next.push_back({std::move(frame), &group});
        gathered.notify_one();
    }

private:
    static constexpr size_t fileBytes = 64 << 20;

    struct Frame {
        std::string bytes;
        const Group* group; ///< Groups and their sessions last as long as the program.
    };
    using Batch = std::vector<Frame>;

    bool writeAt(const char* bytes, size_t count, size_t at) const {
        return pwrite(file, bytes, count, static_cast<off_t>(at)) == static_cast<ssize_t>(count);
    }

    void storeBatches(std::stop_token stop) {
        std::string bytes;
        for (size_t end = 0;;) {
            Batch batch;
            {
                std::unique_lock lock(mutex);
                if (!gathered.wait(lock, stop, [this] { return !next.empty(); }))
                    return;
                batch.swap(next);
            }
            bytes.clear();
            for (const Frame& frame : batch)
                bytes += frame.bytes;
            if (bytes.size() > fileBytes) {
                errno = EFBIG;
                fail("cannot store a batch");
            }
            if (end + bytes.size() > fileBytes)
                end = 0;
            if (!writeAt(bytes.data(), bytes.size(), end) || fdatasync(file) != 0)
                fail("cannot store the frames");
            end += bytes.size();
            boost::asio::post(io, [batch = std::move(batch)] {
                for (const Frame& frame : batch)
                    relay(frame.bytes, *frame.group);
            });
        }
    }

    boost::asio::io_context& io;
    const int file;
    std::mutex mutex;
    std::condition_variable_any gathered;
    Batch next;
    std::jthread thread;
};

class Session {
public:
    /// Without `disk`, a frame is sent as soon as it is read.
    Session(tcp::socket socket, const beast::http::request<beast::http::empty_body>& upgrade, Group& group,
            Disk* disk)
        : stream(std::move(socket)), group(group), disk(disk) {
        stream.accept(upgrade);
        read();
    }

    void send(std::string frame) {
        outgoing.push_back(std::move(frame));
        if (outgoing.size() == 1)
            write();
    }

private:
    void read() {
        stream.async_read(incoming, [this](error_code error, size_t) {
            if (error)
                return;
            std::string frame = beast::buffers_to_string(incoming.data());
            incoming.clear();
            if (disk)
                disk->store(std::move(frame), group);
            else
                relay(frame, group);
            read();
        });
    }

    void write() {
        stream.async_write(boost::asio::buffer(outgoing.front()), [this](error_code error, size_t) {
            outgoing.pop_front();
            if (!error && !outgoing.empty())
                write();
        });
    }

    beast::websocket::stream<tcp::socket, false> stream;
    Group& group;
    Disk* disk;
    beast::flat_buffer incoming;
    std::deque<std::string> outgoing;
};

void relay(const std::string& frame, const Group& group) {
    for (const auto& session : group)
        session->send(frame);
}

void accept(tcp::acceptor& acceptor, std::map<std::string, Group>& groups, Disk* disk) {
    acceptor.async_accept([&, disk](error_code, tcp::socket socket) {
        socket.set_option(tcp::no_delay(true));
        beast::flat_buffer buffer;
        beast::http::request<beast::http::empty_body> upgrade;
        beast::http::read(socket, buffer, upgrade);
        Group& group = groups[std::string(upgrade.target())];
        group.push_back(std::make_unique<Session>(std::move(socket), upgrade, group, disk));
        accept(acceptor, groups, disk);
    });
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 1 && (argc != 3 || std::strcmp(argv[1], "--sync-to") != 0)) {
        std::fprintf(stderr, "usage: %s [--sync-to FOLDER]\n", argv[0]);
        return 2;
    }
    boost::asio::io_context io(1);
    std::optional<Disk> disk;
    if (argc == 3)
        disk.emplace(io, argv[2]);
    tcp::acceptor acceptor(io, {boost::asio::ip::address_v4::loopback(), 0});
    std::map<std::string, Group> groups;
    accept(acceptor, groups, disk ? &*disk : nullptr);
    std::printf("listening on 127.0.0.1:%d\n", acceptor.local_endpoint().port());
    std::fflush(stdout);
    io.run();
}
