/*
 * Gathers a match's four user ids and three nested records into one record.
 */
#pragma once

#include "records/Fields.h"
#include "records/P.h"
#include "records/Users.h"
#include "records/Winners.h"

namespace zimo {

/// A match's information record.
class MatchUserInfo : public Reflection {
public:
    // Each seat's user id.
    ZIMO_FIELD(std::string, U1, "u1", "");
    ZIMO_FIELD(std::string, U2, "u2", "");
    ZIMO_FIELD(std::string, U3, "u3", "");
    ZIMO_FIELD(std::string, U4, "u4", "");

    // Keys are case-sensitive, so "U" never meets "u1". A nested record that is not set is not
    // written.
    ZIMO_RECORD(Winners, W, "W", Refill::Afresh);
    ZIMO_RECORD(P, P, "P", Refill::Afresh);
    ZIMO_RECORD(Users, U, "U", Refill::Afresh);
};

} // namespace zimo
