// The SQLite file on its own, under more writes than any test through sockets makes.

#include "server/data/Store.h"
#include "support/TempFolder.h"

#include <array>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include <fmt/core.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace test {
namespace {

using server::Db;
using server::Value;

/// Rows in one of the file's tables, read beside the store that has it open.
int64_t rowsIn(const TempFolder& folder, const char* table) {
    sqlite3* file = nullptr;
    sqlite3_open_v2((folder / "zimo.db").c_str(), &file, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(file, fmt::format("SELECT count(*) FROM {}", table).c_str(), -1, &count, nullptr);
    const int64_t rows = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int64(count, 0) : -1;
    sqlite3_finalize(count);
    sqlite3_close(file);
    return rows;
}

/// A batch of wallets and profiles that change, lose a child or go. The same turn gives the same changes.
void changeTurn(server::Databases& databases, int turn) {
    for (int user = 0; user < 64; ++user) {
        const std::string uid = fmt::format("user{}", (turn * 7 + user) % 900);
        if ((turn + user) % 13 == 0) {
            databases.put({Db::Main, "U", uid}, Value());
        } else if ((turn + user) % 5 == 0) {
            databases.put({Db::Main, "S", uid}, {"n"}, Value());
        } else {
            databases.put({Db::Main, "S", uid}, {"c"}, turn);
            databases.put({Db::Main, "S", uid}, {"n"}, fmt::format("turn {}", turn));
            databases.put({Db::Main, "U", uid}, {"t"}, turn % 3 == 0 ? Value(turn) : Value("x"));
        }
    }
}

/// Turns stored one batch each, so that the file's log holds more rows than a fold waits for, several
/// for many a node.
void writeTurns(server::Store& store, server::Databases& databases, int first, int count) {
    for (int turn = first; turn < first + count; ++turn) {
        changeTurn(databases, turn);
        ASSERT_TRUE(store.write(databases.journal()));
        databases.keepChanges();
    }
}

/// The turns that make the log long enough to be folded.
constexpr int turnsToFold = 300;

/// While it lives, counts the syncs of the files that SQLite opens, by the ends of their names, and fails
/// those of the write-ahead log while told to. It wraps the default VFS, whose files keep their own memory
/// and methods but for `xSync`.
class SyncCounter {
public:
    SyncCounter() : real(sqlite3_vfs_find(nullptr)), vfs(*real) {
        counting = this;
        vfs.zName = "sync-counter";
        vfs.xOpen = &SyncCounter::open;
        sqlite3_vfs_register(&vfs, 1);
    }
    SyncCounter(const SyncCounter&) = delete;
    ~SyncCounter() {
        sqlite3_vfs_unregister(&vfs);
        counting = nullptr;
    }

    int of(std::string_view nameEnd) const {
        const std::scoped_lock lock(mutex);
        int count = 0;
        for (const auto& [file, name] : names)
            count += name.ends_with(nameEnd) ? syncs.contains(file) ? syncs.at(file) : 0 : 0;
        return count;
    }

private:
    struct Methods {
        sqlite3_io_methods wrapped; // First, so that a file's methods lead back to this.
        const sqlite3_io_methods* original;
    };

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        SyncCounter& self = *counting;
        const int result = self.real->xOpen(self.real, name, file, flags, outFlags);
        if (result != SQLITE_OK || !file->pMethods)
            return result;
        const std::scoped_lock lock(self.mutex);
        std::unique_ptr<Methods>& methods = self.methods[file->pMethods];
        if (!methods) {
            methods = std::make_unique<Methods>(Methods{*file->pMethods, file->pMethods});
            methods->wrapped.xSync = &SyncCounter::sync;
        }
        self.names[file] = name ? name : "";
        self.syncs.erase(file);
        file->pMethods = &methods->wrapped;
        return result;
    }

    static int sync(sqlite3_file* file, int flags) {
        {
            const std::scoped_lock lock(counting->mutex);
            ++counting->syncs[file];
            if (counting->failsLogSyncs && counting->names[file].ends_with("-wal"))
                return SQLITE_IOERR_FSYNC;
        }
        return reinterpret_cast<const Methods*>(file->pMethods)->original->xSync(file, flags);
    }

public:
    std::atomic<bool> failsLogSyncs = false;

private:
    static inline SyncCounter* counting = nullptr;
    sqlite3_vfs* real;
    sqlite3_vfs vfs;
    mutable std::mutex mutex;
    std::map<const sqlite3_io_methods*, std::unique_ptr<Methods>> methods;
    std::map<sqlite3_file*, std::string> names;
    std::map<sqlite3_file*, int> syncs;
};

TEST(Store, SyncsEachCommitFromTheStartButNotTheFolds) {
    const SyncCounter syncs;
    const TempFolder folder;
    server::Databases stored;
    std::string error;
    const auto store = server::openStore(folder.path(), {}, stored, error);
    ASSERT_TRUE(store) << error;
    const int atStart = syncs.of("-wal");
    writeTurns(*store, stored, 0, turnsToFold);
    EXPECT_GE(syncs.of("-wal") - atStart, turnsToFold);

    const int beforeFolds = syncs.of("-wal");
    for (int fold = 0; fold < 5; ++fold)
        ASSERT_TRUE(store->foldSome());
    EXPECT_EQ(syncs.of("-wal"), beforeFolds);
    writeTurns(*store, stored, turnsToFold, 10);
    EXPECT_GE(syncs.of("-wal") - beforeFolds, 10);

    // A commit that leaves its sync for later, so that the next can be written meanwhile.
    const int beforeUnsynced = syncs.of("-wal");
    changeTurn(stored, 1000);
    const std::span<const server::Change> batch[] = {stored.journal()};
    ASSERT_TRUE(store->writeUnsynced(batch));
    stored.keepChanges();
    EXPECT_EQ(syncs.of("-wal"), beforeUnsynced);
    ASSERT_TRUE(store->sync());
    EXPECT_EQ(syncs.of("-wal"), beforeUnsynced + 1);
}

TEST(Store, AWriteWhoseSyncFailsIsTakenBack) {
    SyncCounter syncs;
    const TempFolder folder;
    {
        server::Databases stored;
        std::string error;
        const auto store = server::openStore(folder.path(), {}, stored, error);
        ASSERT_TRUE(store) << error;
        writeTurns(*store, stored, 0, 1);
        syncs.failsLogSyncs = true;
        changeTurn(stored, 1);
        EXPECT_FALSE(store->write(stored.journal()));
        stored.undoChanges();
        syncs.failsLogSyncs = false;
    }
    server::Databases reopened;
    std::string error;
    ASSERT_TRUE(server::openStore(folder.path(), {}, reopened, error)) << error;
    server::Databases expected;
    changeTurn(expected, 0);
    EXPECT_EQ(reopened.readNode(Db::Main, {}), expected.readNode(Db::Main, {}));
}

/// How often the write-ahead log has started afresh: its header counts that.
uint32_t logRestarts(const std::string& log) {
    std::ifstream file(log, std::ios::binary);
    std::array<unsigned char, 16> header{};
    file.read(reinterpret_cast<char*>(header.data()), header.size());
    return uint32_t{header[12]} << 24 | uint32_t{header[13]} << 16 | uint32_t{header[14]} << 8 | header[15];
}

TEST(Store, StartsItsLogAfreshUnderSteadyWritesAndLosesNothing) {
    for (const bool writeLogAhead : {false, true}) {
        SCOPED_TRACE(writeLogAhead ? "with the log written ahead" : "with the log grown as it goes");
        const SyncCounter syncs;
        const TempFolder folder;
        server::Databases databases;
        std::string error;
        // Synced as on a server, so that each copy of the log takes long enough to meet the next write.
        auto store = server::openStore(folder.path(), {.writeLogAhead = writeLogAhead}, databases, error);
        ASSERT_TRUE(store) << error;

        const uint32_t restartsBefore = logRestarts(folder / "zimo.db-wal");
        for (int write = 0; logRestarts(folder / "zimo.db-wal") < restartsBefore + 2; ++write) {
            ASSERT_LT(write, 100'000) << "the log only grows";
            const server::RecordId wallet{Db::Main, "S", fmt::format("user{}", write % 3000)};
            databases.put(wallet, Value::Map{{"c", write}});
            ASSERT_TRUE(store->write(databases.journal()));
            databases.keepChanges();
        }
        // The log is copied a little at a time, each copy synced, rather than synced once at the end: once
        // for each start afresh would be two or three. How many depends on how fast the copy thread runs
        // beside the writes: 129 on an idle machine, 13 under a thread sanitizer on a busy one.
        EXPECT_GT(syncs.of("zimo.db"), 8);
        store.reset();

        server::Databases reread;
        ASSERT_TRUE(server::openStore(folder.path(), {.syncToDisk = false}, reread, error)) << error;
        EXPECT_EQ(reread.readNode(Db::Main, {}), databases.readNode(Db::Main, {}));
    }
}

TEST(Store, WrittenAheadItsLogIsWholeBeforeTheFirstCommitAndKeptAcrossStarts) {
    const TempFolder folder;
    const std::string log = folder / "zimo.db-wal";
    std::string error;
    server::Databases databases;
    auto store = server::openStore(folder.path(), {.writeLogAhead = true}, databases, error);
    ASSERT_TRUE(store) << error;
    const auto written = std::filesystem::file_size(log);
    EXPECT_GT(written, 60u << 20);
    databases.put({Db::Main, "S", "ann"}, Value::Map{{"c", 5}});
    ASSERT_TRUE(store->write(databases.journal()));
    store.reset();
    ASSERT_TRUE(std::filesystem::exists(log));
    EXPECT_EQ(std::filesystem::file_size(log), written);

    server::Databases reread;
    ASSERT_TRUE(server::openStore(folder.path(), {.writeLogAhead = true}, reread, error)) << error;
    EXPECT_EQ(reread.readNode(Db::Main, {"S", "ann", "c"}), 5);
    EXPECT_EQ(std::filesystem::file_size(log), written);
}

/// Sets how long a file of this process may grow, as a full disk does; none for no limit.
void limitFileSize(std::optional<rlim_t> bytes) {
    std::signal(SIGXFSZ, bytes ? SIG_IGN : SIG_DFL);
    const rlimit limit{bytes.value_or(RLIM_INFINITY), RLIM_INFINITY};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

TEST(Store, OpensAFileThatHasNoLogOfRowsYet) {
    const TempFolder folder;
    sqlite3* file = nullptr;
    sqlite3_open((folder / "zimo.db").c_str(), &file);
    ASSERT_EQ(sqlite3_exec(file,
                           "PRAGMA journal_mode = WAL;"
                           "CREATE TABLE nodes (db INTEGER NOT NULL, path TEXT NOT NULL, value TEXT NOT NULL,"
                           "  PRIMARY KEY (db, path)) WITHOUT ROWID;"
                           "INSERT INTO nodes VALUES (0, 'S/ann/c', '5'), (0, 'U/ann/n', '\"Ann\"')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(file);

    std::string error;
    server::Databases databases;
    auto store = server::openStore(folder.path(), {.syncToDisk = false}, databases, error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(databases.readNode(Db::Main, {"S", "ann", "c"}), 5);
    EXPECT_EQ(databases.readNode(Db::Main, {"U", "ann", "n"}), "Ann");
    databases.put({Db::Main, "S", "ann"}, {"c"}, 6);
    ASSERT_TRUE(store->write(databases.journal()));
    store.reset();
    server::Databases reread;
    ASSERT_TRUE(server::openStore(folder.path(), {.syncToDisk = false}, reread, error)) << error;
    EXPECT_EQ(reread.readNode(Db::Main, {"S", "ann"}), (Value::Map{{"c", 6}}));
}

TEST(Store, ReadsWhatItStoredWhereverItsFoldsStood) {
    const TempFolder folder;
    server::Databases stored;
    std::string error;
    std::unique_ptr<server::Store> store;
    const auto expectReadAfresh = [&](const char* when) {
        SCOPED_TRACE(when);
        store.reset();
        server::Databases reread;
        store = server::openStore(folder.path(), {.syncToDisk = false}, reread, error);
        ASSERT_TRUE(store) << error;
        EXPECT_EQ(reread.readNode(Db::Main, {}), stored.readNode(Db::Main, {}));
    };
    const auto foldAll = [&] {
        while (store->foldSome()) {
        }
    };

    expectReadAfresh("a new file");
    writeTurns(*store, stored, 0, turnsToFold);
    expectReadAfresh("nothing folded");
    writeTurns(*store, stored, turnsToFold, turnsToFold);
    for (int fold = 0; fold < 5; ++fold)
        ASSERT_TRUE(store->foldSome());
    // A start on a full disk cannot fold what was left, and folds it later.
    store.reset();
    limitFileSize(64 * 1024);
    expectReadAfresh("a few rows folded, then a start that cannot fold");
    limitFileSize(std::nullopt);
    EXPECT_GT(rowsIn(folder, "log"), 0);
    foldAll();
    EXPECT_EQ(rowsIn(folder, "log"), 0);
    expectReadAfresh("folded after that start");

    writeTurns(*store, stored, 2 * turnsToFold, turnsToFold);
    // A write that the disk refuses at its commit must never be folded either. The disk refuses every
    // write, since the log may have started afresh at the beginning of its file.
    limitFileSize(1);
    stored.put({Db::Main, "S", "nobody"}, {"c"}, -1);
    EXPECT_FALSE(store->write(stored.journal()));
    stored.undoChanges();
    limitFileSize(std::nullopt);
    for (int fold = 0; fold < 5; ++fold)
        ASSERT_TRUE(store->foldSome());
    // Later rows of nodes that are being folded, some of which go.
    const int64_t logged = rowsIn(folder, "log");
    writeTurns(*store, stored, 3 * turnsToFold, 20);
    foldAll();
    EXPECT_LT(rowsIn(folder, "log"), logged / 5);
    expectReadAfresh("folded while written");
    EXPECT_GT(rowsIn(folder, "nodes"), 900);
}

TEST(Store, RefusesWritesOnceItsLogIsLongAndCannotBeFoldedAndTakesThemOnceItCan) {
    const TempFolder folder;
    server::Databases stored;
    std::string error;
    auto store = server::openStore(folder.path(), {.syncToDisk = false}, stored, error);
    ASSERT_TRUE(store) << error;
    // A table of nodes that takes no row, as one that is damaged, beside a log that takes every row.
    const auto beside = [&](const char* sql) {
        sqlite3* file = nullptr;
        sqlite3_open((folder / "zimo.db").c_str(), &file);
        EXPECT_EQ(sqlite3_exec(file, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(file);
        sqlite3_close(file);
    };
    beside("CREATE TRIGGER refuseInserts BEFORE INSERT ON nodes BEGIN SELECT RAISE(ABORT, 'no'); END;"
           "CREATE TRIGGER refuseDeletes BEFORE DELETE ON nodes BEGIN SELECT RAISE(ABORT, 'no'); END");
    const auto storeTurn = [&](int turn) {
        changeTurn(stored, turn);
        const bool written = store->write(stored.journal());
        if (written)
            stored.keepChanges();
        else
            stored.undoChanges();
        while (store->foldSome()) {
        }
        return written;
    };

    int turn = 0;
    while (turn < 3000 && storeTurn(turn))
        ++turn;
    ASSERT_LT(turn, 3000) << "the log only grows";
    const int64_t logged = rowsIn(folder, "log");
    EXPECT_GT(logged, 100'000);
    EXPECT_LT(logged, 200'000);
    EXPECT_FALSE(storeTurn(turn));
    EXPECT_EQ(rowsIn(folder, "log"), logged);

    // Once the nodes take rows again, the next write is refused, but the folds that follow it go
    // through, and the log keeps only the rows of the last few writes.
    beside("DROP TRIGGER refuseInserts; DROP TRIGGER refuseDeletes");
    EXPECT_FALSE(storeTurn(turn));
    for (const int end = turn + 5; turn < end; ++turn)
        ASSERT_TRUE(storeTurn(turn));
    EXPECT_LT(rowsIn(folder, "log"), logged / 100);
    store.reset();
    server::Databases reread;
    ASSERT_TRUE(server::openStore(folder.path(), {.syncToDisk = false}, reread, error)) << error;
    EXPECT_EQ(reread.readNode(Db::Main, {}), stored.readNode(Db::Main, {}));
}

TEST(Store, ReadsWhatItStoredAfterAKillInTheMiddleOfAFold) {
    const TempFolder folder;
    int chunks[2];
    ASSERT_EQ(pipe(chunks), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writes, then folds, telling of each fold, until it is killed.
        close(chunks[0]);
        server::Databases databases;
        std::string error;
        auto store = server::openStore(folder.path(), {.syncToDisk = false}, databases, error);
        if (!store)
            _exit(1);
        writeTurns(*store, databases, 0, turnsToFold);
        for (char done = 'f'; store->foldSome();)
            (void)!write(chunks[1], &done, 1);
        _exit(2);
    }
    close(chunks[1]);
    // Some folds done, and the next under way, at the kill.
    char done = 0;
    for (int fold = 0; fold < 20; ++fold)
        ASSERT_EQ(read(chunks[0], &done, 1), 1) << "the writer ended early";
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(chunks[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the folds were over before the kill";
    ASSERT_GT(rowsIn(folder, "log"), 0) << "the folds were over before the kill";

    server::Databases expected;
    server::Databases reread;
    std::string error;
    {
        const TempFolder elsewhere;
        auto store = server::openStore(elsewhere.path(), {.syncToDisk = false}, expected, error);
        ASSERT_TRUE(store) << error;
        writeTurns(*store, expected, 0, turnsToFold);
    }
    auto store = server::openStore(folder.path(), {.syncToDisk = false}, reread, error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(reread.readNode(Db::Main, {}), expected.readNode(Db::Main, {}));
    while (store->foldSome()) {
    }
    store.reset();
    server::Databases folded;
    ASSERT_TRUE(server::openStore(folder.path(), {.syncToDisk = false}, folded, error)) << error;
    EXPECT_EQ(folded.readNode(Db::Main, {}), expected.readNode(Db::Main, {}));
}

} // namespace
} // namespace test
