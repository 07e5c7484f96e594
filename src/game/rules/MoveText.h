#pragma once

#include <string>
#include <string_view>
#include <vector>

// A move travels as text, one record for each token that moved: "3,27,31,1,0###9,31,85,0,0".

namespace zimo {

struct MoveRecord {
    int tokenId;
    int from;
    int to;
    /// 1 for the mover, 0 for a captured token.
    int forward;
    bool reachesHome;

    bool operator==(const MoveRecord&) const = default;
};

void appendMoveRecord(std::string& text, const MoveRecord& record);

/// Takes any text: short records are skipped, and a field that is no number reads as 0.
std::vector<MoveRecord> parseMoveText(std::string_view text);

} // namespace zimo
