#pragma once

#include "server/data/Databases.h"

#include <span>
#include <string>

/// The access table of docs/protocol.md. Whatever it does not list is denied.
namespace server {

bool mayRead(const Databases& databases, const std::string& uid, const RecordId& id);

/// Judges the changes of one request, before they are made. A change that changes nothing still
/// needs a record that the user may write, or a guess at a hidden value could be confirmed.
bool mayWrite(const Databases& databases, const std::string& uid, std::span<const Change> changes,
              int64_t nowMs);

} // namespace server
