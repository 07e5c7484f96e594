/*
 * Follows the database's clock offset and adds it to device time: with an offset of -250, device
 * time 10000 reads as 9750.
 */
#include "backend/ServerTimeSyncer.h"

#include "engine/core/Clock.h"

namespace zimo {

void ServerTimeSyncer::startServerTimeSync(firebase::database::Database* database) {
    if (database && !listener.isWatching())
        listener.start(database->GetReference("/.info/serverTimeOffset"),
                       [this](const auto& snapshot) { onOffset(snapshot.value); });
}

std::int64_t ServerTimeSyncer::nowMs() const {
    return getLocalTime(engine::currentTimeMs());
}

void ServerTimeSyncer::onOffset(const firebase::Variant& offset) {
    if (!offset.IsInt64())
        return;
    serverTimeOffset = offset.AsInt64();
    // Must follow the assignment above, because nowMs adds the offset.
    if (appStartTime == 0)
        appStartTime = nowMs();
}

} // namespace zimo
