#include "server/data/Checkpointer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace server {
namespace {

using namespace std::chrono_literals;

/// The log starts afresh once it holds this many pages, 64 MB, and all of them are copied. Starting it
/// afresh costs the writer a sync of the database file, which can take milliseconds, so that is rare.
constexpr int copyFromPages = 16000;
/// The thread copies whenever the log has grown by this many pages since its last copy, and syncs
/// what it copied, so that each sync of the database file writes a megabyte at most. Copying a whole log
/// at once and syncing it wrote tens of megabytes in one go, and every commit's sync of the log that
/// came meanwhile waited behind them: at 10,000 matches those were most of the slowest writes.
constexpr int roundPages = 250;
/// What the writer copies itself: what it wrote while the thread was copying. When it writes faster
/// than the thread copies, so that the rest never gets that short, it copies the rest after a few
/// rounds beyond the length at which the log starts afresh.
constexpr int restOfLogPages = 256;
constexpr int mostRounds = 3;
/// After a failed copy, as when the disk is full, the next waits this long.
constexpr auto pauseAfterFailure = 1s;
/// A log's file begins with this, and each page in it with a header of its own.
constexpr off_t logHeaderBytes = 32;
constexpr off_t pageHeaderBytes = 24;

int pageSize(sqlite3* connection) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection, "PRAGMA page_size", -1, &statement, nullptr);
    const int size = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
    sqlite3_finalize(statement);
    return size;
}

/// Writes zeros from the end of the log's file up to `length`, and syncs them. A sync after pages
/// that lengthened the file also writes the file's new length, which takes this disk twice as long
/// as one after pages that only overwrote, so the log's first round is made to overwrite as well.
/// The log's own pages are told from whatever follows them by their checksums, so zeros after
/// them, like the pages of an earlier round, are never read as pages.
void writeZerosUpTo(const std::filesystem::path& log, off_t length) {
    const int file = open(log.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    struct stat status {};
    if (file < 0 || fstat(file, &status) != 0 || status.st_size >= length) {
        if (file >= 0)
            close(file);
        return;
    }
    const std::string zeros(1 << 20, '\0');
    for (off_t at = status.st_size; at < length;) {
        const ssize_t written = pwrite(file, zeros.data(), std::min<off_t>(zeros.size(), length - at), at);
        if (written <= 0)
            break; // Then the log lengthens its file as it goes, as it would anyway.
        at += written;
    }
    fdatasync(file);
    close(file);
}

} // namespace

void Checkpointer::Closer::operator()(sqlite3* connection) const {
    sqlite3_close(connection);
}

Checkpointer::Checkpointer(sqlite3* writer, const std::filesystem::path& file, bool syncToDisk,
                           bool writeLogAhead)
    : writer(writer) {
    sqlite3* opened = nullptr;
    sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    copier.reset(opened);
    const char* sync = syncToDisk ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF";
    if (!opened || sqlite3_exec(opened, sync, nullptr, nullptr, nullptr) != SQLITE_OK) {
        // Without a second connection the writer copies the log itself, as SQLite does by default.
        sqlite3_wal_autocheckpoint(writer, 1000);
        return;
    }
    sqlite3_wal_hook(writer, &Checkpointer::onCommit, this);
    syncsCopies = syncToDisk;
    if (writeLogAhead && syncToDisk) {
        // The log's file is kept when the server stops, so that each start need not write it again.
        for (sqlite3* connection : {writer, opened}) {
            int keep = 1;
            sqlite3_file_control(connection, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
        }
        if (const int page = pageSize(writer); page > 0)
            writeZerosUpTo(file.string() + "-wal", logHeaderBytes + copyFromPages * (page + pageHeaderBytes));
    }
    // Last, since the copier's connection is then the thread's alone.
    thread = std::thread(&Checkpointer::copyWhenAsked, this);
}

int Checkpointer::syncDatabaseFile() {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(copier.get(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return SQLITE_ERROR;
    return file->pMethods->xSync(file, SQLITE_SYNC_NORMAL);
}

Checkpointer::~Checkpointer() {
    if (!thread.joinable())
        return;
    sqlite3_wal_hook(writer, nullptr, nullptr);
    {
        const std::scoped_lock lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    thread.join();
}

int Checkpointer::onCommit(void* self, sqlite3* /*writer*/, const char* /*database*/, int logPages) {
    static_cast<Checkpointer*>(self)->onCommit(logPages);
    return SQLITE_OK;
}

void Checkpointer::onCommit(int logPages) {
    const bool restarted = logPages < lastLogPages;
    lastLogPages = logPages;
    std::unique_lock lock(mutex);
    if (restarted) {
        copiedPages = rounds = 0;
        ++logsStarted;
    }
    if (copying)
        return;
    if (logPages >= copyFromPages && copiedPages > 0 &&
        (logPages - copiedPages <= restOfLogPages || rounds >= mostRounds)) {
        // With the whole log copied, the next commit starts it afresh.
        copiedPages = rounds = 0;
        lock.unlock();
        sqlite3_wal_checkpoint_v2(writer, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        return;
    }
    if (logPages - copiedPages < roundPages)
        return;
    copying = true;
    rounds += logPages >= copyFromPages ? 1 : 0;
    wake.notify_one();
}

void Checkpointer::copyWhenAsked() {
    bool failing = false;
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [this] { return copying || stopping; });
        if (stopping)
            return;
        const uint64_t log = logsStarted;
        lock.unlock();
        int logPages = 0;
        int copied = 0;
        int result =
            sqlite3_wal_checkpoint_v2(copier.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copied);
        if (result == SQLITE_OK && copied > 0 && syncsCopies)
            result = syncDatabaseFile();
        if (result != SQLITE_OK && result != SQLITE_BUSY && !failing)
            std::fprintf(stderr, "The log cannot be copied into the database: %s\n",
                         sqlite3_errmsg(copier.get()));
        failing = result != SQLITE_OK && result != SQLITE_BUSY;
        lock.lock();
        if (failing)
            wake.wait_for(lock, pauseAfterFailure, [this] { return stopping; });
        // A copy that reached the end of the log lets the next commit start it afresh, maybe while this
        // thread was still syncing: what it copied is then of a log that is gone.
        if (logsStarted == log)
            copiedPages = result == SQLITE_OK ? copied : 0;
        copying = false;
    }
}

} // namespace server
