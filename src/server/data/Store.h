#pragma once

#include "server/data/Databases.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace server {

/// Where the records outlive the process. One thread uses it at a time, but for `sync`.
class Store {
public:
    virtual ~Store() = default;

    /// Stores all of the changes, or none of them and returns false.
    virtual bool write(std::span<const Change> changes) = 0;
    /// The same for the changes of several batches in turn, but what it writes survives a power cut only
    /// once `sync` returns true. Until then a crash of the server alone loses none of it.
    virtual bool writeUnsynced(std::span<const std::span<const Change>> batches);
    /// Brings to the disk all that was written before it was called. The only member that may be
    /// called while another thread writes or folds.
    virtual bool sync() { return true; }
    /// Does a little of what the writes left for later, for a moment when no write waits. Whether
    /// more is left to do now.
    virtual bool foldSome() = 0;

    /// Writes and syncs what takes back all of these batches, written before, newest first: for those
    /// whose sync failed, which may be on the disk or not.
    bool takeBack(std::span<const std::span<const Change>> batches);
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
