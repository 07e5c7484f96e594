#pragma once

#include "records/Fields.h"

namespace zimo {

/// A match's move node: whose turn it is, and where every token stands.
class Moves : public Reflection {
public:
    Moves() = default;
    Moves(const Moves& other) : Moves() { mapToData(other.toMap()); }

    ZIMO_FIELD(std::string, U, "u", "");   ///< Key of the seat to move.
    ZIMO_FIELD(std::string, M, "m", "-1"); ///< The last move as text.
    ZIMO_FIELD(std::int64_t, C, "c", 0);   ///< Move count.
    ZIMO_FIELD(std::int64_t, T, "t", -1);  ///< Server time of the move, in milliseconds.

    // The cells of the tokens of seat "p1"; -1 where none was written.
    ZIMO_FIELD(std::int64_t, E, "e", -1);
    ZIMO_FIELD(std::int64_t, F, "f", -1);
    ZIMO_FIELD(std::int64_t, G, "g", -1);
    ZIMO_FIELD(std::int64_t, H, "h", -1);

    // The cells of the tokens of seat "p2".
    ZIMO_FIELD(std::int64_t, I, "i", -1);
    ZIMO_FIELD(std::int64_t, J, "j", -1);
    ZIMO_FIELD(std::int64_t, K, "k", -1);
    ZIMO_FIELD(std::int64_t, L, "l", -1);

    // The cells of the tokens of seat "p3".
    ZIMO_FIELD(std::int64_t, N, "n", -1);
    ZIMO_FIELD(std::int64_t, O, "o", -1);
    ZIMO_FIELD(std::int64_t, P, "p", -1);
    ZIMO_FIELD(std::int64_t, Q, "q", -1);

    // The cells of the tokens of seat "p4".
    ZIMO_FIELD(std::int64_t, R, "r", -1);
    ZIMO_FIELD(std::int64_t, S, "s", -1);
    ZIMO_FIELD(std::int64_t, V, "v", -1);
    ZIMO_FIELD(std::int64_t, W, "w", -1);

    // Kept for the server; the game gives them no meaning.
    ZIMO_FIELD(std::string, A, "a", "");
    ZIMO_FIELD(std::int64_t, Tc, "tc", -1);
    ZIMO_FIELD(std::string, Sk, "sk", "");
};

} // namespace zimo
