#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace firebase {

/// What invite links are made of.
struct LinkSettings {
    std::string webBase = "zimo://play";
    std::string domain = "links.zimo.invalid"; ///< Of the long form, which is never opened.
    std::string packageName = "zimo";
};

/// What the host tells the layer before the game starts.
struct Settings {
    /// "ws://HOST:PORT" or "wss://HOST:PORT".
    std::string serverUrl;
    /// Where the signed-in account is kept: one folder per server. Empty keeps it in memory only.
    std::string dataFolder;
    LinkSettings links;

    /// Hears, on the layer's thread, whether the default database is connected: the outcome of the first
    /// attempt, and then each change.
    std::function<void(bool connected)> onConnectionChanged;

    /// The device's time in milliseconds since the epoch; called on the layer's thread. It gives the
    /// server time offset and times the back-off between reconnections. Empty means the system's clock.
    std::function<std::int64_t()> clockMs;
    /// Set where a test steps `clockMs`: a reconnection that is due then waits for `App::Settle`.
    bool steppedClock = false;

    /// Real time after which a server that answers no ping, connection attempt or call counts as gone.
    std::chrono::milliseconds patience = std::chrono::seconds(10);
};

} // namespace firebase
