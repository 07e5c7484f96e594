/*
 * Turns calls on node references into operations for the connection of their database. Reads,
 * writes and transactions all go through `submit`, while listeners go straight to the connection.
 * A reference without a database never reaches a connection: its requests fail in `submit`, and
 * its listener calls do nothing.
 */
#include "firebase/Database.h"

#include "firebase/App.h"
#include "firebase/detail/Convert.h"
#include "firebase/detail/Services.h"

namespace firebase::database {
namespace {

using detail::Operation;

Operation writeOperation(wire::Op op, const Variant& value, Completion completion) {
    Operation operation{.request = {.op = op, .value = detail::toWire(value)}};
    // An empty completion is left unset. A wrapper around it would itself look set, and calling it
    // would call the empty one.
    if (completion)
        operation.completion = [completion = std::move(completion)](const auto& result) {
            completion(result.error);
        };
    return operation;
}

} // namespace

Variant ServerTimestamp() {
    // The wire form becomes a `Variant` here so that callers can put it in a value;
    // `writeOperation` converts it back.
    return detail::fromWire(wire::serverTimestamp());
}

Variant ServerIncrement(std::int64_t by) {
    return detail::fromWire(wire::serverIncrement(by));
}

DatabaseReference DatabaseReference::Child(std::string_view key) const {
    // The database is kept although the path is absent. The bad key thus carries over to each
    // further `Child`, and requests still go to the connection, which receives the absent path.
    if (!path || !wire::isValidKey(key))
        return {database, std::nullopt};
    // No slash is put after the root's empty path: "M" under the root gives "M", and "u" under
    // that gives "M/u".
    return {database, (path->empty() ? "" : *path + '/').append(key)};
}

void DatabaseReference::submit(Operation operation) const {
    if (database)
        database->connection.submit(path, std::move(operation));
    else
        operation.finish(Error::Invalid);
}

void DatabaseReference::GetValue(ResultCompletion<DataSnapshot> completion) const {
    submit({.request = {.op = wire::Op::Get}, .completion = std::move(completion)});
}

void DatabaseReference::SetValue(const Variant& value, Completion completion) const {
    submit(writeOperation(wire::Op::Set, value, std::move(completion)));
}

void DatabaseReference::UpdateChildren(const VariantMap& children, Completion completion) const {
    submit(writeOperation(wire::Op::Update, children, std::move(completion)));
}

void DatabaseReference::RunTransaction(TransactionFunction function,
                                       ResultCompletion<DataSnapshot> completion) const {
    // Starts as the same `Get` that `GetValue` sends; the function stored with it is what marks it
    // as a transaction.
    submit({.request = {.op = wire::Op::Get},
            .completion = std::move(completion),
            .transaction = std::move(function)});
}

void DatabaseReference::AddValueListener(ValueListener* listener) const {
    if (database && listener)
        database->connection.listen(path, listener);
}

void DatabaseReference::RemoveValueListener(ValueListener* listener) const {
    if (database)
        database->connection.unlisten(path, listener);
}

void DatabaseReference::AddChildListener(ChildListener* listener) const {
    if (database && listener)
        database->connection.listen(path, listener);
}

void DatabaseReference::RemoveChildListener(ChildListener* listener) const {
    if (database)
        database->connection.unlisten(path, listener);
}

void DatabaseReference::GoOnline() const {
    if (database)
        database->GoOnline();
}

void DatabaseReference::GoOffline() const {
    if (database)
        database->GoOffline();
}

Database* Database::GetInstance(App* app) {
    return app ? &app->GetServices().mainDatabase : nullptr;
}

Database* Database::GetLobbyInstance(App* app) {
    if (!app)
        return nullptr;
    detail::Services& services = app->GetServices();
    // Connects on the first request only, even if several threads ask at once. Asking again does
    // not bring back a lobby that `GoOffline` has disconnected.
    std::call_once(services.lobbyOpened, [&] { services.lobby.setOnline(true); });
    return &services.lobbyDatabase;
}

DatabaseReference Database::GetReference(std::string_view path) {
    // Drops one leading slash, so "/M/u" and "M/u" name the same node, and "/" is the root. Unlike
    // `Child`, this does not check the keys.
    if (path.starts_with('/'))
        path.remove_prefix(1);
    return {this, std::string(path)};
}

void Database::GoOnline() {
    connection.setOnline(true);
}

void Database::GoOffline() {
    connection.setOnline(false);
}

} // namespace firebase::database
