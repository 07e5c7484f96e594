#pragma once

#include <cstdint>

// Rewards go by UTC days on the server's clock. Engine thread only.

namespace zimo {

/// How many midnights have passed since that server time.
int daysSince(std::int64_t serverMs);

/// The day of the ladder, 1 to 7, that is on offer; 0 when today's reward has been claimed.
int dueRewardDay();

/// The spins claimed today. A count left from an earlier day is stored as 0.
int spinsToday();

} // namespace zimo
