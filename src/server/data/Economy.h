#pragma once

#include "server/data/Databases.h"

#include <optional>

namespace server {

/// Fills `Cnf` and `Rm` where they are absent, so that an operator's own values stay.
void fillDefaultSettings(Databases& databases);

/// Nothing if `Rm` has no such bet room, or its fee is below 0 or above a quadrillion.
std::optional<int64_t> entryFee(const Databases& databases, int64_t betRoom);

/// Whether the bet room exists and the user's wallet covers its fee.
bool canPay(const Databases& databases, const std::string& uid, int64_t betRoom);

} // namespace server
