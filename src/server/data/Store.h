#pragma once

#include "server/data/Databases.h"

#include <memory>
#include <span>
#include <string>

namespace server {

/// Where the records outlive the process. One thread uses it at a time.
class Store {
public:
    virtual ~Store() = default;

    /// Stores all of the changes, or none of them and returns false.
    virtual bool write(std::span<const Change> changes) = 0;
    /// Does a little of what the writes left for later, for a moment when no write waits. Whether
    /// more is left to do now.
    virtual bool foldSome() = 0;
};

struct StoreOptions {
    bool syncToDisk = true; ///< Without it a write survives a crash of the server, but not a power cut.
    /// Writes the log's file to its full length, some 66 MB, before the first commit, so that no commit
    /// lengthens it: for a server under steady writes, not for one that writes little.
    bool writeLogAhead = false;
};

/// Opens or makes the SQLite file in `dataDir`, and reads it into `databases`. Null, with a sentence
/// in `error`, if it is damaged, cannot be written or belongs to a running server.
std::unique_ptr<Store> openStore(const std::string& dataDir, StoreOptions options, Databases& databases,
                                 std::string& error);

} // namespace server
