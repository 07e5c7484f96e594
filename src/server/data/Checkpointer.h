#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

struct sqlite3;

namespace server {

/// Copies the write-ahead log back into the database file on a thread of its own, so that the
/// thread that writes never waits for that copy and the syncs it takes. It copies a megabyte or less at a
/// time, as the log grows, so that no sync of the database file holds the disk for long.
///
/// The log starts afresh only at a commit that finds all of it copied, which a copy running beside
/// steady writes seldom leaves behind. So once the thread has copied nearly all, the writer copies the
/// short rest itself, and the file stays small.
class Checkpointer {
public:
    /// Takes over the checkpoints of `writer`, which has `file` open and must outlive this. Syncs
    /// what it copies if `syncToDisk`. With `writeLogAhead` as well, writes the log's file to the
    /// length at which the log starts afresh, and keeps it when the server stops.
    Checkpointer(sqlite3* writer, const std::filesystem::path& file, bool syncToDisk, bool writeLogAhead);
    Checkpointer(const Checkpointer&) = delete;
    /// Waits for a copy that is under way.
    ~Checkpointer();

private:
    struct Closer {
        void operator()(sqlite3* connection) const;
    };

    static int onCommit(void* self, sqlite3* writer, const char* database, int logPages);
    /// On the writer's thread, after each commit, with the pages that the log holds.
    void onCommit(int logPages);
    void copyWhenAsked();
    /// Syncs what the thread copied into the database file, so that neither the next round nor the
    /// writer's start of the log afresh has it left to write.
    int syncDatabaseFile();

    sqlite3* writer;
    std::unique_ptr<sqlite3, Closer> copier;
    int lastLogPages = 0;
    bool syncsCopies = false;

    std::mutex mutex;
    std::condition_variable wake;
    bool copying = false;
    bool stopping = false;
    /// Where the thread's last copy of this log ended; 0 before the first.
    int copiedPages = 0;
    /// The thread's copies since the log grew to the length at which it starts afresh.
    int rounds = 0;
    /// How often the log has started afresh.
    uint64_t logsStarted = 0;
    std::thread thread;
};

} // namespace server
