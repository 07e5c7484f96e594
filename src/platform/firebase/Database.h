#pragma once

#include "firebase/Result.h"
#include "firebase/Variant.h"

#include <functional>
#include <string>
#include <string_view>

namespace firebase {
class App;
namespace detail {
class Connection;
struct Operation;
} // namespace detail
} // namespace firebase

namespace firebase::database {

class Database;

/// A node's value at one moment.
struct DataSnapshot {
    std::string key; ///< The last key of the node's path.
    Variant value;

    bool Exists() const { return !value.IsNull(); }
};

/// Hears a node's value, and then each different one that the server accepts. Runs on the layer's thread.
class ValueListener {
public:
    virtual ~ValueListener() = default;
    virtual void OnValueChanged(const DataSnapshot& snapshot) = 0;
    /// The node may not be read; nothing follows.
    virtual void OnCancelled(const Error& error, const char* message) = 0;
};

/// Hears the same, child by child. Children are in the order of their keys, so none ever moves.
class ChildListener {
public:
    virtual ~ChildListener() = default;
    virtual void OnChildAdded(const DataSnapshot& child, const char* previousSiblingKey) = 0;
    virtual void OnChildChanged(const DataSnapshot& child, const char* previousSiblingKey) = 0;
    virtual void OnChildMoved(const DataSnapshot& child, const char* previousSiblingKey) = 0;
    virtual void OnChildRemoved(const DataSnapshot& child) = 0;
    virtual void OnCancelled(const Error& error, const char* message) = 0;
};

enum class TransactionResult { Commit, Abort };

/// Changes the node's present value in place. Runs on the layer's thread, again whenever another writer
/// came first.
using TransactionFunction = std::function<TransactionResult(Variant& value)>;

/// Stands for the server's time in milliseconds in a written value.
Variant ServerTimestamp();
/// Stands for the integer that the node holds, nothing counting as 0, plus `by`. The server adds it in the
/// same step as the rest of the write, so that two writers both count; it refuses the write as
/// `Error::Invalid` if the node holds something else, or the sum leaves the 64-bit range. A write that holds
/// one is not sent again when its answer is lost: it fails as `Error::Disconnected`, and may or may not
/// have been applied.
Variant ServerIncrement(std::int64_t by);

/// Names a node; cheap to copy.
///
/// One database's requests take effect in the order they were made, transactions included. While it is
/// disconnected they wait, without limit of time. A write's events come before its completion.
/// Requests through a reference with a bad key fail with `Error::Invalid`; so do those through an unset
/// one, at once and on the calling thread.
class DatabaseReference {
public:
    DatabaseReference() = default;

    bool IsSet() const { return database != nullptr; }
    /// Null for an unset reference.
    Database* GetDatabase() const { return database; }

    /// One key down. A text that is no key, such as "" or "a/b", gives a reference that names nothing.
    DatabaseReference Child(std::string_view key) const;

    void GetValue(ResultCompletion<DataSnapshot> completion) const;
    void SetValue(const Variant& value, Completion completion = {}) const;
    /// Sets all of the children or none. A key may be a path, such as "M/u".
    void UpdateChildren(const VariantMap& children, Completion completion = {}) const;
    void RemoveValue(Completion completion = {}) const { SetValue({}, std::move(completion)); }

    /// The result holds the node's last known value, also after an abort. A transaction whose answer is
    /// lost with the connection fails as `Error::Disconnected`, and may or may not have been applied.
    void RunTransaction(TransactionFunction function, ResultCompletion<DataSnapshot> completion = {}) const;

    /// A listener must be removed before it is destroyed. Removing waits for a call in progress, and no
    /// call follows it.
    void AddValueListener(ValueListener* listener) const;
    void RemoveValueListener(ValueListener* listener) const;
    void AddChildListener(ChildListener* listener) const;
    void RemoveChildListener(ChildListener* listener) const;

    /// As the database's own operations; nothing for an unset reference.
    void GoOnline() const;
    void GoOffline() const;

private:
    friend Database;
    DatabaseReference(Database* owner, std::optional<std::string> nodePath)
        : database(owner), path(std::move(nodePath)) {}

    void submit(detail::Operation operation) const;

    Database* database = nullptr;
    std::optional<std::string> path; ///< Absent after a bad key.
};

/// One of the server's two databases. It stays connected by itself until it is taken offline.
class Database {
public:
    explicit Database(detail::Connection& databaseConnection) : connection(databaseConnection) {}

    /// The default database: players' nodes and quick matches.
    static Database* GetInstance(App* app);
    /// The lobby database: requests, answers, rooms and their matches. It connects when first asked for.
    static Database* GetLobbyInstance(App* app);

    /// The node at a path, by default the root. Two nodes can only be listened to: ".info/connected",
    /// a bool, and ".info/serverTimeOffset", the server's clock minus the device's in milliseconds.
    DatabaseReference GetReference(std::string_view path = {});

    void GoOnline();
    /// Disconnects once the requests made so far are answered. Later ones wait for `GoOnline`.
    void GoOffline();

private:
    friend DatabaseReference;

    detail::Connection& connection;
};

} // namespace firebase::database
