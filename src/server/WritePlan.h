#pragma once

#include "server/data/Databases.h"
#include "wire/Messages.h"

#include <vector>

namespace server {

/// What a set, update or swap would do.
struct WritePlan {
    wire::Reply reply;
    std::vector<Change> changes; ///< One for each record; none unless the reply is ok.
};

/// Checks the request's paths, values and rights. Changes nothing.
WritePlan planWrite(const Databases& databases, Db db, const std::string& uid, const wire::Request& request,
                    int64_t nowMs);

} // namespace server
