#pragma once

#include "records/Fields.h"

namespace zimo {

/// The statistics of one mode of play.
class ModeStats : public Reflection {
public:
    ModeStats() = default;
    ModeStats(const ModeStats& other) : ModeStats() { mapToData(other.toMap()); }

    ZIMO_FIELD(std::int64_t, Bs, "bs", 0); ///< Best winning streak.
    ZIMO_FIELD(std::int64_t, S, "s", 0);   ///< Current winning streak.
    ZIMO_FIELD(std::int64_t, P, "p", 0);   ///< Games played.
    ZIMO_FIELD(std::int64_t, W, "w", 0);   ///< Games won.
};

} // namespace zimo
