#include "server/WritePlan.h"

#include "server/rules/Access.h"

#include <algorithm>

namespace server {
namespace {

using wire::Status;

/// The values by their full paths. Nothing if one is not valid, or lies within another.
std::optional<Writes> writesOf(const wire::Request& request) {
    const auto base = wire::parsePath(request.path);
    if (!base)
        return std::nullopt;
    Writes writes;
    if (request.op == wire::Op::Update) {
        writes.reserve(request.value.asMap().size());
        for (const auto& [relative, value] : request.value.asMap()) {
            Path path;
            path.reserve(base->size() + std::ranges::count(relative, '/') + 1);
            path.assign(base->begin(), base->end());
            if (relative.empty() || !wire::appendPath(path, relative))
                return std::nullopt;
            writes.emplace_back(std::move(path), value);
        }
        // The keys come in byte order, which is that of their paths unless one holds a slash. No two
        // keys make the same path.
        const auto pathOrder = [](const auto& a, const auto& b) { return a.first < b.first; };
        if (!std::ranges::is_sorted(writes, pathOrder))
            std::ranges::sort(writes, pathOrder);
    } else {
        writes.emplace_back(*base, request.value);
    }

    const Path* previous = nullptr;
    for (const auto& [path, value] : writes) {
        if (!wire::isStorable(value, path.size()) || (previous && wire::startsWith(path, *previous)))
            return std::nullopt;
        previous = &path;
    }
    return writes;
}

/// Nothing if a write lies above the records. An increment that does not add up names its record in
/// `unresolved`, and leaves its node as it is.
std::optional<std::vector<Change>> changesOf(const Databases& databases, Db db, const Writes& writes,
                                             int64_t nowMs, std::optional<RecordId>& unresolved) {
    std::vector<Change> changes;
    // The writes are in order of their paths, so that those of one record come together.
    std::vector<std::pair<wire::PathView, Value>> withinRecord;
    withinRecord.reserve(writes.size());
    const auto applyWithinRecord = [&] {
        if (!withinRecord.empty())
            changes.back().after = changes.back().before.withEach(withinRecord);
        withinRecord.clear();
    };
    // The path of the record that the last write lay in.
    wire::PathView recordPath;
    for (const auto& [path, value] : writes) {
        if (changes.empty() || !wire::startsWith(path, recordPath)) {
            const auto node = locate(db, path);
            if (!node)
                return std::nullopt;
            applyWithinRecord();
            recordPath = wire::PathView(path).first(path.size() - node->within.size());
            const Value before = databases.get(node->record);
            changes.push_back({node->record, before, before});
        }
        // No write lies within another, so that the node is as it was before.
        const wire::PathView within = wire::PathView(path).subspan(recordPath.size());
        const Value& present = changes.back().before.at(within);
        if (auto resolved = wire::storedOver(present, value, nowMs))
            withinRecord.emplace_back(within, std::move(*resolved));
        else
            unresolved = changes.back().record;
    }
    applyWithinRecord();
    return changes;
}

/// As a write that would change nothing: the user learns why a value does not add up only where the
/// user may write.
bool mayTouch(const Databases& databases, const std::string& uid, const RecordId& record, int64_t nowMs) {
    const Value present = databases.get(record);
    const std::array touch{Change{record, present, present}};
    return mayWrite(databases, uid, touch, nowMs);
}

} // namespace

bool isWrite(const wire::Request& request) {
    return request.op == wire::Op::Set || request.op == wire::Op::Update || request.op == wire::Op::Swap;
}

Incoming readRequest(std::string_view frame) {
    Incoming incoming{wire::decodeRequest(frame), std::nullopt};
    if (incoming.request && isWrite(*incoming.request))
        incoming.writes = writesOf(*incoming.request);
    return incoming;
}

WritePlan planWrite(const Databases& databases, Db db, const std::string& uid, const Incoming& write,
                    int64_t nowMs) {
    const wire::Request& request = *write.request;
    const auto refuse = [&](Status status) { return WritePlan{{request.id, status}, {}}; };
    const std::optional<Writes>& writes = write.writes;
    if (!writes)
        return refuse(Status::Invalid);
    std::optional<RecordId> unresolved;
    auto changes = changesOf(databases, db, *writes, nowMs, unresolved);
    if (!changes)
        return refuse(Status::Denied);
    if (unresolved)
        return refuse(mayTouch(databases, uid, *unresolved, nowMs) ? Status::Invalid : Status::Denied);

    if (request.op == wire::Op::Swap) {
        const RecordId& record = changes->front().record;
        if (!mayRead(databases, uid, record) || !mayTouch(databases, uid, record, nowMs))
            return refuse(Status::Denied);
        const Value present = databases.readNode(db, writes->front().first);
        if (present != wire::stored(request.expected, nowMs))
            return {{request.id, Status::Conflict, present}, {}};
    }
    if (!mayWrite(databases, uid, *changes, nowMs))
        return refuse(Status::Denied);
    WritePlan plan{{request.id}, {}, {}};
    for (Change& change : *changes) {
        if (change.before == change.after)
            plan.rewritten.push_back(std::move(change.record));
        else
            plan.changes.push_back(std::move(change));
    }
    return plan;
}

} // namespace server
