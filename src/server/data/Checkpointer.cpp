#include "server/data/Checkpointer.h"

#include <chrono>
#include <cstdio>

#include <sqlite3.h>

namespace server {
namespace {

using namespace std::chrono_literals;

/// A shorter log is left alone: 16,000 pages are 64 MB. Starting the log afresh costs the writer a
/// sync of the database file, which can take milliseconds, so that is rare.
constexpr int copyFromPages = 16000;
/// What the writer copies itself: what it wrote while the thread was copying. When it writes faster
/// than the thread copies, so that the rest never gets that short, it copies the rest after a few rounds.
constexpr int restOfLogPages = 256;
constexpr int mostRounds = 3;
/// After a failed copy, as when the disk is full, the next waits this long.
constexpr auto pauseAfterFailure = 1s;

} // namespace

void Checkpointer::Closer::operator()(sqlite3* connection) const {
    sqlite3_close(connection);
}

Checkpointer::Checkpointer(sqlite3* writer, const std::filesystem::path& file, bool syncToDisk)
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
    thread = std::thread(&Checkpointer::copyWhenAsked, this);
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
    if (restarted)
        copiedPages = rounds = 0;
    if (copying || logPages < copyFromPages)
        return;
    if (copiedPages > 0 && (logPages - copiedPages <= restOfLogPages || rounds >= mostRounds)) {
        // With the whole log copied, the next commit starts it afresh.
        copiedPages = rounds = 0;
        lock.unlock();
        sqlite3_wal_checkpoint_v2(writer, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        return;
    }
    copying = true;
    ++rounds;
    wake.notify_one();
}

void Checkpointer::copyWhenAsked() {
    bool failing = false;
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [this] { return copying || stopping; });
        if (stopping)
            return;
        lock.unlock();
        int logPages = 0;
        int copied = 0;
        const int result =
            sqlite3_wal_checkpoint_v2(copier.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copied);
        if (result != SQLITE_OK && result != SQLITE_BUSY && !failing)
            std::fprintf(stderr, "The log cannot be copied into the database: %s\n",
                         sqlite3_errmsg(copier.get()));
        failing = result != SQLITE_OK && result != SQLITE_BUSY;
        lock.lock();
        if (failing)
            wake.wait_for(lock, pauseAfterFailure, [this] { return stopping; });
        copiedPages = result == SQLITE_OK ? copied : 0;
        copying = false;
    }
}

} // namespace server
