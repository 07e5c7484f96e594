#pragma once

#include "server/data/Databases.h"

#include <string>
#include <vector>

namespace server {

struct Entrant {
    std::string uid; ///< Empty for a computer seat.
    std::string name;
    std::string avatar;
    std::string country;
    int64_t requestId = 0;
};

struct NewMatch {
    Db db; ///< Quick matches live on main, room matches on lobby.
    int64_t betRoom;
    int seatCount;
    std::vector<Entrant> people; ///< In seat order. Computers take the seats that remain.
};

/// Takes the fees, writes the match and answers each person. If somebody cannot pay, nobody does,
/// and the match is written as cancelled.
RecordId openMatch(Databases& databases, const NewMatch& match, int64_t nowMs);

} // namespace server
