#pragma once

namespace zimo {

/// What the server says of a match. It may send other numbers too.
enum MatchState : int { MATCH_STARTED = 2, MATCH_CANCELLED = 3, MATCH_OVER = 4 };

/// How far a device has come on its way into a match.
enum SearchState : int {
    SEARCH_WRITE_FAILED = -2,
    SEARCH_FAILED = -1,
    SEARCH_PREPARING = 0,
    SEARCH_REQUESTED = 1,
    SEARCH_MATCHED = 2,
    SEARCH_GAME_STARTED = 3,
};

} // namespace zimo
