#pragma once

#include "server/data/Record.h"

#include <string>

namespace server {

/// Whether the user may make this change to a match. The rules say who writes what and when; they
/// do not judge a roll or a move by the rules of the game.
bool mayChangeMatch(const std::string& uid, const Value& before, const Value& after, int64_t nowMs);

} // namespace server
