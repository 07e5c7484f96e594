#pragma once

#include "server/data/Databases.h"

/// What the server itself writes into a running match: places, proxies and the end.
namespace server {

/// Reacts to a device's write: places who finished, then ends the match or finds new proxies.
void reviewSeats(Databases& databases, const Change& change);

/// Places every seat that has no place yet, and only then sets the state to over.
void endMatch(Databases& databases, const RecordId& id);

} // namespace server
