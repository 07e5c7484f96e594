#pragma once

#include "app/Singleton.h"
#include "backend/NodeWatch.h"

#include <cstdint>

namespace zimo {

/// Knows how far the server's clock is from the device's. Times are milliseconds since the epoch.
/// Engine thread only.
class ServerTimeSyncer : public Singleton<ServerTimeSyncer> {
public:
    /// Follows this database's clock, unless one is followed already or it is null.
    void startServerTimeSync(firebase::database::Database* database);
    /// The offset keeps its last value.
    void stopServerTimeSync() { listener.stop(); }
    /// Takes the followed database offline.
    void resetTimeOffset() { listener.getReference().GoOffline(); }

    /// The server's time at a given device time.
    std::int64_t getLocalTime(std::int64_t deviceMs) const { return deviceMs + serverTimeOffset; }
    /// The server's time now.
    std::int64_t nowMs() const;
    /// Server timestamps compare with `getLocalTime` as they are.
    std::int64_t convertServerTimestampToLocal(std::int64_t serverMs) const { return serverMs; }

    /// The server's time when the first offset arrived; 0 until then.
    std::int64_t getAppStartTime() const { return appStartTime; }
    void setAppStartTime(std::int64_t serverMs) { appStartTime = serverMs; }

private:
    void onOffset(const firebase::Variant& offset);

    std::int64_t appStartTime = 0;
    std::int64_t serverTimeOffset = 0;
    NodeWatch listener;
};

} // namespace zimo
