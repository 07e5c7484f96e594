/*
 * Starts the client, hands it work from other threads and winds it down. `OpenLink` and
 * `SetOutage` post their work to the network thread and return, while `Shutdown` and `Settle` make
 * the caller wait for a condition, up to a limit.
 */
#include "firebase/App.h"

#include "firebase/detail/Services.h"

#include <algorithm>
#include <atomic>

namespace firebase {
namespace {

using detail::Connection;

constexpr std::chrono::seconds shutdownLimit{2};
constexpr std::chrono::seconds settleLimit{120};

std::atomic<App*> processApp = nullptr;

} // namespace

App::App(Settings settings) : services(std::make_unique<detail::Services>(std::move(settings))) {
    services->main.setOnline(true);
}

App::~App() {
    Shutdown();
}

App& App::Configure(Settings settings) {
    processApp = new App(std::move(settings));
    return *processApp;
}

App* App::GetInstance() {
    return processApp;
}

void App::OpenLink(std::string url) {
    services->network.post([this, url = std::move(url)] {
        // There is room for one link: a new one replaces a link that has not been delivered yet.
        services->openedLink = {url};
        services->deliverLink();
    });
}

void App::Shutdown() {
    services->network.waitUntil(
        [this] { return std::ranges::none_of(services->connections, &Connection::isBusy); }, shutdownLimit);
    // Reached when no connection is busy or the limit has run out, whichever comes first. The
    // sessions are abandoned only after the thread has stopped, so no posted job is using them by
    // then.
    services->network.stop();
    services->http.stop();
    for (Connection* connection : services->connections)
        connection->getSession().abandon();
}

void App::Settle() {
    // Posts a step for all connections, then waits until HTTP is idle and each connection has
    // settled. The step is a plain function pointer, so the lambdas passed in cannot capture
    // anything.
    const auto settleAfter = [this](void (*step)(Connection*)) {
        services->network.post([this, step] { std::ranges::for_each(services->connections, step); });
        services->network.waitUntil(
            [this] {
                return services->http.isIdle() &&
                       std::ranges::all_of(services->connections, &Connection::isSettled);
            },
            settleLimit);
    };
    settleAfter([](Connection* connection) { connection->getSession().reconnectIfDue(); });
    // Only now: a request to one database can cause events on the other.
    settleAfter([](Connection* connection) { connection->ping(); });
}

void App::SetOutage(bool outage) {
    services->network.post([this, outage] {
        services->http.setOutage(outage);
        for (Connection* connection : services->connections)
            connection->getSession().setOutage(outage);
    });
}

const Settings& App::GetSettings() const {
    return services->settings;
}

} // namespace firebase
