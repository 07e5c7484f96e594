#include "server/data/Store.h"

#include "server/data/Checkpointer.h"

#include "wire/Json.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>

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

// A row holds one child of a record, so that a roll or a move rewrites a few bytes of its match.
constexpr const char* schema = "CREATE TABLE IF NOT EXISTS nodes ("
                               "  db INTEGER NOT NULL, path TEXT NOT NULL, value TEXT NOT NULL,"
                               "  PRIMARY KEY (db, path)) WITHOUT ROWID";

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

class SqliteStore final : public Store {
public:
    explicit SqliteStore(std::filesystem::path dataDir) : folder(std::move(dataDir)), lock(folder) {}

    /// What went wrong, or the empty text.
    std::string open(StoreOptions options, Databases& databases) {
        if (!lock.failure.empty())
            return lock.failure;
        sqlite3* opened = nullptr;
        const int result =
            sqlite3_open_v2((folder / "zimo.db").c_str(), &opened,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        connection.reset(opened);
        Statement select;
        const bool ready =
            result == SQLITE_OK &&
            execute(options.syncToDisk ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF") &&
            execute(tuning) && execute(schema) && prepare(begin, "BEGIN IMMEDIATE") &&
            prepare(commit, "COMMIT") && prepare(remove, "DELETE FROM nodes WHERE db = ?1 AND path = ?2") &&
            prepare(upsert, "INSERT INTO nodes VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE SET value = ?3") &&
            prepare(select, "SELECT db, path, value FROM nodes");
        if (!ready)
            return sqlite3_errmsg(connection.get());
        checkpointer.emplace(connection.get(), folder / "zimo.db", options.syncToDisk, options.writeLogAhead);
        return load(select.get(), databases);
    }

    bool write(std::span<const Change> changes) override {
        bool written = run(begin);
        for (const Change& change : changes)
            written = written && writeRecord(change);
        written = written && run(commit);
        if (!written) {
            // Not fmt::print, which throws when the log is on the same full disk.
            if (!failing)
                std::fprintf(stderr, "Writes are refused: %s\n", sqlite3_errmsg(connection.get()));
            execute("ROLLBACK");
        }
        failing = !written;
        return written;
    }

private:
    std::string load(sqlite3_stmt* rows, Databases& databases) {
        int result = SQLITE_OK;
        while ((result = sqlite3_step(rows)) == SQLITE_ROW) {
            const int db = sqlite3_column_int(rows, 0);
            const auto path = wire::parsePath(columnText(rows, 1));
            const auto value = wire::parseJson(columnText(rows, 2));
            if (db < 0 || db > static_cast<int>(Db::Ledger) || !path || !value)
                return fmt::format("the row \"{}\" is damaged", columnText(rows, 1));
            databases.writeNode(static_cast<Db>(db), *path, *value);
            databases.keepChanges();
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
        const Statement& statement = value.isNull() ? remove : upsert;
        const std::string json = wire::toJson(value);
        sqlite3_bind_int(statement.get(), 1, static_cast<int>(db));
        sqlite3_bind_text(statement.get(), 2, path.c_str(), -1, SQLITE_STATIC);
        if (!value.isNull())
            sqlite3_bind_text(statement.get(), 3, json.c_str(), -1, SQLITE_STATIC);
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
    Statement begin, commit, remove, upsert;
    bool failing = false;
    std::optional<Checkpointer> checkpointer; // Goes before the connection that it copies for.
};

} // namespace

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
