#pragma once

#include "firebase/Settings.h"

#include <memory>
#include <string>

namespace firebase {

namespace detail {
struct Services;
}

/// One device's client of a zimo-server. It owns the thread on which every completion, listener and
/// transaction function runs, one at a time. It starts connecting at once.
///
/// Any other thread may call it and its services. Nothing blocks, except where noted.
class App {
public:
    explicit App(Settings settings);
    ~App();

    /// Makes the process's app; the host calls it once, before the game starts. The app is never
    /// destroyed, so that references into it stay valid after `Shutdown`.
    static App& Configure(Settings settings);
    /// The process's app; null when the host has configured none.
    static App* GetInstance();

    /// Hands over an invite link that the user opened. It is kept until a link listener is set.
    void OpenLink(std::string url);

    /// Gives the writes on their way a moment to arrive, and stops the thread. No callback runs after it
    /// has returned, and later requests do nothing.
    void Shutdown();

    /// For tests. Returns once every request made so far is answered or cannot be, a reconnection that
    /// is due has been tried, and every event that the server had sent has reached its listener.
    void Settle();
    /// For tests. While set, the device has no network: connections drop and new ones fail.
    void SetOutage(bool outage);

    const Settings& GetSettings() const;
    /// For the layer's own use.
    detail::Services& GetServices() const { return *services; }

private:
    std::unique_ptr<detail::Services> services;
};

} // namespace firebase
