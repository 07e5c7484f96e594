#include "server/data/Store.h"

#include "server/data/Checkpointer.h"

#include "wire/Json.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <fmt/core.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

namespace server {
namespace {

// Checkpoints are the Checkpointer's, off the server's thread.
constexpr const char* tuning = "PRAGMA journal_mode = WAL;"
                               "PRAGMA cache_size = -16000";

// A row of `nodes` holds one child of a record, so that a roll or a move rewrites a few bytes of its
// match. A commit only appends its rows to `log`, where a batch fills a page or two at the end rather
// than a page of `nodes` for each match that it changes. They are folded into `nodes` later, in bulk,
// by transactions that need no sync of their own: the next commit's sync covers them, and a fold that
// is lost leaves its rows in `log`, which each start folds again before it reads `nodes`. A null
// value deletes.
constexpr const char* schema =
    "CREATE TABLE IF NOT EXISTS nodes ("
    "  db INTEGER NOT NULL, path TEXT NOT NULL, value TEXT NOT NULL,"
    "  PRIMARY KEY (db, path)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS log ("
    "  seq INTEGER PRIMARY KEY, db INTEGER NOT NULL, path TEXT NOT NULL, value TEXT)";

// All at once, as a start does; the last row of each node wins.
constexpr const char* foldWholeLog =
    "BEGIN IMMEDIATE;"
    "INSERT INTO nodes SELECT db, path, value FROM log"
    "  WHERE seq IN (SELECT max(seq) FROM log GROUP BY db, path) AND value IS NOT NULL"
    "  ON CONFLICT DO UPDATE SET value = excluded.value;"
    "DELETE FROM nodes WHERE (db, path) IN (SELECT db, path FROM log"
    "  WHERE seq IN (SELECT max(seq) FROM log GROUP BY db, path) AND value IS NULL);"
    "DELETE FROM log;"
    "COMMIT";

/// Folding starts once the log holds this many rows, so that a node that changes often is folded once
/// for many changes, and a page of `nodes` written once for many of its rows.
constexpr int64_t foldFromLogRows = 32768;
/// Rows folded in one transaction: a write that comes meanwhile waits for it.
constexpr size_t foldRowsAtOnce = 64;
/// While folds fail and writes do not, as where `nodes` is damaged, the log grows to this many rows and no
/// further: writes are then refused, as on a full disk, until a fold goes through. A busy log whose folds
/// go through is never held to it.
constexpr int64_t mostLogRowsUnfolded = 4 * foldFromLogRows;
/// Rows of the log deleted in one transaction once they are folded. Deleting a whole fold's rows at once
/// took the store 20 to 35 ms at 10,000 matches, which every write that came meanwhile waited for.
constexpr size_t forgetRowsAtOnce = 1024;

struct Closer {
    void operator()(sqlite3* connection) const { sqlite3_close(connection); }
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

/// Keeps a second server out of the folder while readers, such as a backup, stay welcome.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder)
        : file(open((folder / "zimo.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (file < 0)
            failure = std::generic_category().message(errno);
        else if (flock(file, LOCK_EX | LOCK_NB) != 0)
            failure = "another server is using it";
    }
    FolderLock(const FolderLock&) = delete;
    ~FolderLock() {
        if (file < 0)
            return;
        flock(file, LOCK_UN); // A child process that is just starting may still share the descriptor.
        close(file);
    }

    std::string failure;

private:
    int file;
};

std::string_view columnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? text : "";
}

/// A row of `nodes`, as the database orders them.
struct RowKey {
    int db;
    std::string path;

    auto operator<=>(const RowKey&) const = default;
};

/// The last value of each row; none deletes it.
using Rows = std::map<RowKey, std::optional<std::string>>;

class SqliteStore final : public Store {
public:
    explicit SqliteStore(std::filesystem::path dataDir) : folder(std::move(dataDir)), lock(folder) {}

    /// What went wrong, or the empty text.
    std::string open(StoreOptions options, Databases& databases) {
        if (!lock.failure.empty())
            return lock.failure;
        // Kept as texts and run each time: SQLite sets the level when such a statement is prepared, not
        // when it runs, so a prepared one that is run again does nothing.
        synced = options.syncToDisk ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF";
        unsynced = options.syncToDisk ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = OFF";
        sqlite3* opened = nullptr;
        const int result =
            sqlite3_open_v2((folder / "zimo.db").c_str(), &opened,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        connection.reset(opened);
        Statement selectNodes, selectLog;
        const bool ready =
            result == SQLITE_OK && execute(synced) && execute(tuning) && execute(schema) &&
            prepare(begin, "BEGIN IMMEDIATE") && prepare(commit, "COMMIT") &&
            prepare(append, "INSERT INTO log (db, path, value) VALUES (?1, ?2, ?3)") &&
            prepare(remove, "DELETE FROM nodes WHERE db = ?1 AND path = ?2") &&
            prepare(upsert, "INSERT INTO nodes VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE SET value = ?3") &&
            prepare(forget, fmt::format("DELETE FROM log WHERE seq IN"
                                        " (SELECT seq FROM log WHERE seq <= ?1 ORDER BY seq LIMIT {})",
                                        forgetRowsAtOnce)
                                .c_str()) &&
            prepare(selectNodes, "SELECT db, path, value FROM nodes") &&
            prepare(selectLog, "SELECT db, path, value, seq FROM log ORDER BY seq");
        if (!ready)
            return sqlite3_errmsg(connection.get());
        checkpointer.emplace(connection.get(), folder / "zimo.db", options.syncToDisk, options.writeLogAhead);
        // Where the disk refuses even that, the log is read after `nodes`, in order, to be folded later.
        const bool folded = execute(foldWholeLog);
        if (!folded)
            execute("ROLLBACK");
        std::string damage = load(selectNodes.get(), databases);
        if (damage.empty() && !folded)
            damage = load(selectLog.get(), databases);
        if (damage.empty() && options.syncToDisk)
            openLogForSyncs();
        return damage;
    }

    ~SqliteStore() override { closeLogFile(); }

    bool write(std::span<const Change> changes) override {
        const std::span<const Change> batch[] = {changes};
        if (!writeUnsynced(batch))
            return false;
        if (sync())
            return true;
        // The commit is in the log but may not be on the disk: it is taken back, so that a write that
        // is refused leaves nothing changed.
        if (!takeBack(batch))
            std::fprintf(stderr, "A write that failed to sync could not be taken back\n");
        return false;
    }

    bool sync() override {
        auto* file = reinterpret_cast<sqlite3_file*>(logFile.data());
        return logFile.empty() || file->pMethods->xSync(file, SQLITE_SYNC_NORMAL) == SQLITE_OK;
    }

    bool writeUnsynced(std::span<const std::span<const Change>> batches) override {
        appended.clear();
        if (foldRefused && logRowsInAll() >= mostLogRowsUnfolded) {
            if (!failing)
                std::fprintf(stderr, "Writes are refused: %lld rows of the log cannot be folded\n",
                             static_cast<long long>(logRowsInAll()));
            failing = true;
            return false;
        }
        // Nothing is acknowledged before its sync, so a commit syncs itself unless `sync` does it later.
        syncing = syncing || execute(synced);
        bool written = syncing && run(begin);
        for (const std::span<const Change> changes : batches)
            for (const Change& change : changes)
                written = written && writeRecord(change);
        written = written && run(commit);
        if (!written) {
            // Not fmt::print, which throws when the log is on the same full disk.
            if (!failing)
                std::fprintf(stderr, "Writes are refused: %s\n", sqlite3_errmsg(connection.get()));
            execute("ROLLBACK");
        } else if (!appended.empty()) {
            for (auto& [key, value] : appended)
                unfolded.insert_or_assign(std::move(key), std::move(value));
            lastLogged = sqlite3_last_insert_rowid(connection.get());
            logRows += static_cast<int64_t>(appended.size());
        }
        failing = !written;
        foldRefused = foldRefused && !written;
        return written;
    }

    bool foldSome() override {
        // One that failed is tried again after the next write that goes through, and at each call once
        // writes wait for it.
        if (foldRefused && logRowsInAll() < mostLogRowsUnfolded)
            return false;
        if (folding.empty() && !forgetting) {
            if (logRows < foldFromLogRows)
                return false;
            folding = std::exchange(unfolded, {});
            foldingUpTo = lastLogged;
            foldingRows = std::exchange(logRows, 0);
            nextToFold = folding.begin();
        }
        auto end = nextToFold;
        for (size_t rows = 0; end != folding.end() && rows < foldRowsAtOnce; ++rows)
            ++end;
        syncing = !execute(unsynced);
        bool folded = !syncing && run(begin);
        bool forgotten = false;
        if (forgetting) {
            sqlite3_bind_int64(forget.get(), 1, foldingUpTo);
            folded = folded && run(forget);
            forgotten = sqlite3_changes(connection.get()) < static_cast<int>(forgetRowsAtOnce);
        }
        for (auto row = nextToFold; folded && row != end; ++row)
            folded = writeNode(row->first, row->second);
        folded = folded && run(commit);
        if (!folded)
            execute("ROLLBACK");
        // A store that cannot fold is most likely on a full disk, and its writes fail as well: it tries
        // again after the next write that does not.
        syncing = execute(synced);
        foldRefused = !syncing || !folded;
        if (foldRefused)
            return false;
        if (forgetting) {
            forgetting = !forgotten;
            if (!forgetting)
                foldingRows = 0;
        } else {
            // Freed a piece at a time too, since freeing tens of thousands of rows at once takes a while.
            nextToFold = folding.erase(nextToFold, end);
            forgetting = folding.empty();
        }
        return forgetting || !folding.empty() || logRows >= foldFromLogRows;
    }

private:
    int64_t logRowsInAll() const { return foldingRows + logRows; }

    /// A commit then only writes the write-ahead log, and `sync` syncs it through a file of its own, so
    /// that the next commit can be written while the disk syncs the last. SQLite itself still syncs the
    /// log before it copies it into the database file, and before it starts it afresh. Where the log
    /// cannot be had so, each commit syncs as before.
    void openLogForSyncs() {
        Statement mode;
        sqlite3_vfs* vfs = nullptr;
        if (!prepare(mode, "PRAGMA journal_mode") || sqlite3_step(mode.get()) != SQLITE_ROW ||
            columnText(mode.get(), 0) != "wal" ||
            sqlite3_file_control(connection.get(), "main", SQLITE_FCNTL_VFS_POINTER, &vfs) != SQLITE_OK ||
            !vfs)
            return;
        // As SQLite opens a log for each connection, with the name that it gives the log.
        logFile.assign((vfs->szOsFile + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t), {});
        auto* file = reinterpret_cast<sqlite3_file*>(logFile.data());
        const sqlite3_filename name = sqlite3_filename_wal(sqlite3_db_filename(connection.get(), "main"));
        int flags = 0;
        const int opened = vfs->xOpen(vfs, name, file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_WAL, &flags);
        if (opened != SQLITE_OK) {
            closeLogFile();
            return;
        }
        // So that the log's name outlives a power cut, which none of its syncs may have ensured yet.
        if (const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            directory >= 0) {
            fsync(directory);
            close(directory);
        }
        if (execute(unsynced))
            synced = unsynced;
        else
            closeLogFile();
    }

    void closeLogFile() {
        auto* file = reinterpret_cast<sqlite3_file*>(logFile.data());
        if (!logFile.empty() && file->pMethods)
            file->pMethods->xClose(file);
        logFile.clear();
    }

    /// Rows of `nodes`, or of `log` with their sequence after them, which are then to be folded.
    std::string load(sqlite3_stmt* rows, Databases& databases) {
        const bool logged = sqlite3_column_count(rows) > 3;
        int result = SQLITE_OK;
        while ((result = sqlite3_step(rows)) == SQLITE_ROW) {
            const int db = sqlite3_column_int(rows, 0);
            const bool deleted = sqlite3_column_type(rows, 2) == SQLITE_NULL;
            const auto path = wire::parsePath(columnText(rows, 1));
            const auto value = deleted ? Value() : wire::parseJson(columnText(rows, 2));
            if (db < 0 || db > static_cast<int>(Db::Ledger) || !path || !value)
                return fmt::format("the row \"{}\" is damaged", columnText(rows, 1));
            databases.writeNode(static_cast<Db>(db), *path, *value);
            databases.keepChanges();
            if (!logged)
                continue;
            std::optional<std::string> json;
            if (!deleted)
                json.emplace(columnText(rows, 2));
            unfolded.insert_or_assign(RowKey{db, std::string(columnText(rows, 1))}, std::move(json));
            lastLogged = sqlite3_column_int64(rows, 3);
            ++logRows;
        }
        return result == SQLITE_DONE ? "" : sqlite3_errmsg(connection.get());
    }

    bool writeRecord(const Change& change) {
        const Db db = change.record.db;
        const std::string path = wire::toString(pathOf(change.record));
        const Value oldLeaf = change.before.isMap() ? Value() : change.before;
        const Value newLeaf = change.after.isMap() ? Value() : change.after;
        if (oldLeaf != newLeaf && !writeRow(db, path, newLeaf))
            return false;
        const Value children = change.after.isMap() ? change.after : Value();
        return everyChange(change.before, children, [&](const std::string& key) {
            return writeRow(db, path + '/' + key, children[key]);
        });
    }

    bool writeRow(Db db, const std::string& path, const Value& value) {
        std::optional<std::string> json;
        if (!value.isNull())
            json = wire::toJson(value);
        sqlite3_bind_int(append.get(), 1, static_cast<int>(db));
        sqlite3_bind_text(append.get(), 2, path.c_str(), -1, SQLITE_STATIC);
        if (json)
            sqlite3_bind_text(append.get(), 3, json->c_str(), -1, SQLITE_STATIC);
        else
            sqlite3_bind_null(append.get(), 3);
        if (!run(append))
            return false;
        appended.emplace_back(RowKey{static_cast<int>(db), path}, std::move(json));
        return true;
    }

    bool writeNode(const RowKey& key, const std::optional<std::string>& json) {
        const Statement& statement = json ? upsert : remove;
        sqlite3_bind_int(statement.get(), 1, key.db);
        sqlite3_bind_text(statement.get(), 2, key.path.c_str(), -1, SQLITE_STATIC);
        if (json)
            sqlite3_bind_text(statement.get(), 3, json->c_str(), -1, SQLITE_STATIC);
        return run(statement);
    }

    bool execute(const char* sql) {
        return sqlite3_exec(connection.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    bool prepare(Statement& statement, const char* sql) {
        sqlite3_stmt* prepared = nullptr;
        sqlite3_prepare_v2(connection.get(), sql, -1, &prepared, nullptr);
        statement.reset(prepared);
        return prepared != nullptr;
    }

    static bool run(const Statement& statement) {
        const bool done = sqlite3_step(statement.get()) == SQLITE_DONE;
        sqlite3_reset(statement.get());
        return done;
    }

    std::filesystem::path folder;
    FolderLock lock;
    std::unique_ptr<sqlite3, Closer> connection;
    Statement begin, commit, append, remove, upsert, forget;
    /// The write-ahead log's file, as SQLite's own, for `sync`, if commits do not sync it themselves.
    std::vector<std::max_align_t> logFile;
    const char* synced = nullptr;
    const char* unsynced = nullptr;
    bool failing = false;
    /// Whether a commit syncs, as it must unless it is a fold's.
    bool syncing = true;

    /// The rows of the batch being written, in the order written.
    std::vector<std::pair<RowKey, std::optional<std::string>>> appended;
    /// What the log holds beyond `folding`, and its rows.
    Rows unfolded;
    int64_t logRows = 0;
    int64_t lastLogged = 0;
    /// What is being folded, from `nextToFold` on, and the last row of the log that it covers, and how
    /// many of the log's rows it covers, until they are deleted.
    Rows folding;
    Rows::iterator nextToFold;
    int64_t foldingUpTo = 0;
    int64_t foldingRows = 0;
    /// Whether all of `folding` is in `nodes`, and its rows of the log are being deleted.
    bool forgetting = false;
    bool foldRefused = false;
    std::optional<Checkpointer> checkpointer; // Goes before the connection that it copies for.
};

} // namespace

bool Store::takeBack(std::span<const std::span<const Change>> batches) {
    std::vector<Change> undo;
    for (auto batch = batches.rbegin(); batch != batches.rend(); ++batch)
        for (auto change = batch->rbegin(); change != batch->rend(); ++change)
            undo.push_back({change->record, change->after, change->before});
    const std::span<const Change> undoBatch[] = {undo};
    return writeUnsynced(undoBatch) && sync();
}

bool Store::writeUnsynced(std::span<const std::span<const Change>> batches) {
    if (batches.size() == 1)
        return write(batches.front());
    std::vector<Change> all;
    for (const std::span<const Change> changes : batches)
        all.insert(all.end(), changes.begin(), changes.end());
    return write(all);
}

std::unique_ptr<Store> openStore(const std::string& dataDir, StoreOptions options, Databases& databases,
                                 std::string& error) {
    std::error_code failure;
    if (std::filesystem::create_directories(dataDir, failure))
        std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all, failure);
    std::string reason = failure.message();
    if (!failure) {
        auto store = std::make_unique<SqliteStore>(dataDir);
        reason = store->open(options, databases);
        if (reason.empty())
            return store;
    }
    error = fmt::format("Cannot use the data folder \"{}\": {}.", dataDir, reason);
    return nullptr;
}

} // namespace server
