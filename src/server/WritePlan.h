#pragma once

#include "server/data/Databases.h"
#include "wire/Messages.h"

#include <optional>
#include <string_view>
#include <vector>

namespace server {

/// What a write writes, by full path, in the order of the paths.
using Writes = std::vector<std::pair<Path, Value>>;

/// A frame as a socket's thread reads it. What a write writes needs no data to be found, so it is
/// found there too, rather than on the hub's thread.
struct Incoming {
    std::optional<wire::Request> request; ///< Nothing if the frame was junk.
    /// Of a set, update or swap; nothing if a path or value is not valid, or one lies within another.
    std::optional<Writes> writes;
};

Incoming readRequest(std::string_view frame);
/// A set, update or swap.
bool isWrite(const wire::Request& request);

/// What a set, update or swap would do.
struct WritePlan {
    wire::Reply reply;
    std::vector<Change> changes; ///< One for each record; none unless the reply is ok.
    /// The records that the write was allowed to write and left as they were.
    std::vector<RecordId> rewritten;
};

/// Checks the request's paths, values and rights. Changes nothing.
WritePlan planWrite(const Databases& databases, Db db, const std::string& uid, const Incoming& write,
                    int64_t nowMs);

} // namespace server
