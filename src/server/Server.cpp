#include "server/Server.h"

#include "server/Hub.h"
#include "server/data/Economy.h"
#include "server/net/Connection.h"
#include "server/net/HttpApi.h"
#include "server/net/IoThreads.h"

#include <future>
#include <thread>

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <fcntl.h>
#include <fmt/core.h>
#include <pthread.h>

namespace server {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;
using namespace std::chrono_literals;

/// Bounds how long a flood of frames can put off the replies to the first of them.
constexpr int maxHandlersPerCommit = 512;
/// The threads that read and write the WebSockets. At 20,000 writes a second their work comes to
/// more than one core, and the hub's thread needs one of its own.
constexpr int ioThreadCount = 4;

/// The game starts other programs, which must not keep the port or a connection alive.
void closeOnExec(int descriptor) {
    fcntl(descriptor, F_SETFD, FD_CLOEXEC);
}

} // namespace

class Server::Loop {
public:
    Loop(const Options& options, Databases databases, std::unique_ptr<Store> store)
        : hub(std::move(databases), std::move(store), options.clock,
              [this](std::function<void()> task) {
                  asio::post(io, [this, task = std::move(task)] {
                      task();
                      // A batch's end lets what waited for it leave, and the next batch start, at once
                      // rather than at the end of the turn, which may take a while under load.
                      hub.commit();
                      ioThreads.deliver();
                  });
              }),
          api(hub, options.clock, facebookCheck(options.facebookUrl, options.facebookTimeoutMs)),
          services{hub, api, options.deadlines, ioThreads} {}

    ~Loop() {
        stopping = true;
        io.stop();
        if (thread.joinable())
            thread.join();
        ioThreads.stop();
    }

    error_code listen(const std::string& host, uint16_t wantedPort) {
        error_code error;
        const auto addresses =
            tcp::resolver(io).resolve(host, std::to_string(wantedPort), tcp::resolver::passive, error);
        if (error)
            return error;
        const tcp::endpoint address = *addresses.begin();
        if (acceptor.open(address.protocol(), error) ||
            acceptor.set_option(tcp::acceptor::reuse_address(true), error) || acceptor.bind(address, error) ||
            acceptor.listen(tcp::acceptor::max_listen_connections, error))
            return error;
        closeOnExec(acceptor.native_handle());
        port = acceptor.local_endpoint(error).port();
        return error;
    }

    void start() {
        accept();
        tick();
        thread = std::thread([this] {
            // All that has arrived by the time one batch is stored shares the next.
            while (io.run_one()) {
                for (int handlers = 1; handlers < maxHandlersPerCommit && io.poll_one(); ++handlers) {
                }
                hub.commit();
                ioThreads.deliver();
                ioThreads.noteHubAlive();
            }
        });
        pthread_setname_np(thread.native_handle(), "hub");
    }

    /// Goes before `io`, whose tasks hold sockets of its lanes.
    IoThreads ioThreads{ioThreadCount, io};
    asio::io_context io{1}; // Goes after the hub, whose store thread posts here to the end.
    Hub hub;
    uint16_t port = 0;

private:
    void accept() {
        acceptor.async_accept(io.get_executor(), [this](error_code error, TcpSocket socket) {
            if (!error) {
                closeOnExec(socket.native_handle());
                serveConnection(std::move(socket), services);
                return accept();
            }
            // Most likely the process is out of descriptors, and trying again at once would spin.
            acceptTimer.expires_after(100ms);
            acceptTimer.async_wait([this](error_code) { accept(); });
        });
    }

    void tick() {
        hub.lapse();
        tickTimer.expires_after(1s);
        tickTimer.async_wait([this](error_code) { tick(); });
    }

    HttpApi::CheckToken facebookCheck(const std::string& url, int timeoutMs) {
        if (url.empty())
            return nullptr;
        // A thread for each check that may run, so that a silent service delays none past its time limit.
        workers.emplace(HttpApi::maxTokensBeingChecked);
        return [this, url, timeoutMs](const std::string& accessToken, HttpApi::OnChecked onChecked) {
            asio::post(*workers,
                       [this, url, timeoutMs, accessToken, onChecked = std::move(onChecked)]() mutable {
                           auto check = checkFacebookToken(url, accessToken, timeoutMs, stopping);
                           asio::post(io, [onChecked = std::move(onChecked), check] { onChecked(check); });
                       });
        };
    }

    std::atomic<bool> stopping = false;
    std::optional<asio::thread_pool> workers;
    HttpApi api;
    Services services;
    tcp::acceptor acceptor{io};
    asio::steady_timer acceptTimer{io};
    asio::steady_timer tickTimer{io};
    std::thread thread;
};

std::unique_ptr<Server> Server::start(const Options& options, std::string& error) {
    Databases databases;
    auto store = openStore(options.dataDir, {options.syncToDisk, options.writeLogAhead}, databases, error);
    if (!store)
        return nullptr;
    fillDefaultSettings(databases);
    if (!store->write(databases.journal())) {
        error = fmt::format("Cannot write to the data folder \"{}\".", options.dataDir);
        return nullptr;
    }
    databases.keepChanges();
    if (options.wrapStore)
        store = options.wrapStore(std::move(store));
    auto loop = std::make_unique<Loop>(options, std::move(databases), std::move(store));
    if (const error_code failure = loop->listen(options.host, options.port)) {
        error = fmt::format("Cannot listen on {}:{}: {}.", options.host, options.port, failure.message());
        return nullptr;
    }
    loop->start();
    return std::unique_ptr<Server>(new Server(std::move(loop)));
}

Server::Server(std::unique_ptr<Loop> loop) : loop(std::move(loop)) {}

Server::~Server() = default;

uint16_t Server::port() const {
    return loop->port;
}

void Server::run(const std::function<void(Hub&)>& work) {
    std::promise<void> promise;
    const std::future<void> done = promise.get_future();
    asio::post(loop->io, [this, &work, promise = std::move(promise)]() mutable {
        work(loop->hub);
        loop->hub.commit();
        loop->hub.afterStored(
            [this, promise = std::make_shared<std::promise<void>>(std::move(promise))](bool) {
                loop->ioThreads.deliver();
                loop->ioThreads.afterDelivered([promise] { promise->set_value(); });
            });
    });
    done.wait();
}

} // namespace server
