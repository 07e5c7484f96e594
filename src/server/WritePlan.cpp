#include "server/WritePlan.h"

#include "server/rules/Access.h"

#include <algorithm>

namespace server {
namespace {

using wire::Status;
using Writes = std::map<Path, Value>;

/// The values by their full paths. Nothing if one is not valid, or lies within another.
std::optional<Writes> writesOf(const wire::Request& request) {
    const auto base = wire::parsePath(request.path);
    if (!base)
        return std::nullopt;
    Writes writes;
    if (request.op == wire::Op::Update) {
        for (const auto& [relative, value] : request.value.asMap()) {
            // The same as parsing the two joined by a slash.
            auto below = wire::parsePath(relative);
            if (!below || below->empty() || base->size() + below->size() > wire::maxDepth)
                return std::nullopt;
            Path path;
            path.reserve(base->size() + below->size());
            path.insert(path.end(), base->begin(), base->end());
            path.insert(path.end(), std::make_move_iterator(below->begin()),
                        std::make_move_iterator(below->end()));
            writes.emplace(std::move(path), value);
        }
    } else {
        writes.emplace(*base, request.value);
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
    const auto applyWithinRecord = [&] {
        if (!withinRecord.empty())
            changes.back().after = changes.back().before.withEach(withinRecord);
        withinRecord.clear();
    };
    for (const auto& [path, value] : writes) {
        const auto node = locate(db, path);
        if (!node)
            return std::nullopt;
        if (changes.empty() || changes.back().record != node->record) {
            applyWithinRecord();
            const Value before = databases.get(node->record);
            changes.push_back({node->record, before, before});
        }
        // No write lies within another, so that the node is as it was before.
        const Value& present = changes.back().before.at(node->within);
        if (auto resolved = wire::storedOver(present, value, nowMs))
            withinRecord.emplace_back(wire::PathView(path).subspan(path.size() - node->within.size()),
                                      std::move(*resolved));
        else
            unresolved = node->record;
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

WritePlan planWrite(const Databases& databases, Db db, const std::string& uid, const wire::Request& request,
                    int64_t nowMs) {
    const auto refuse = [&](Status status) { return WritePlan{{request.id, status}, {}}; };
    const auto writes = writesOf(request);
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
        const Value present = databases.readNode(db, writes->begin()->first);
        if (present != wire::stored(request.expected, nowMs))
            return {{request.id, Status::Conflict, present}, {}};
    }
    if (!mayWrite(databases, uid, *changes, nowMs))
        return refuse(Status::Denied);
    std::erase_if(*changes, [](const Change& change) { return change.before == change.after; });
    return {{request.id}, std::move(*changes)};
}

} // namespace server
