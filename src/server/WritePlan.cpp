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
            auto path = wire::parsePath(base->empty() ? relative : request.path + '/' + relative);
            if (!path || path->empty())
                return std::nullopt;
            writes.emplace(std::move(*path), value);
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

/// Nothing if a write lies above the records.
std::optional<std::vector<Change>> changesOf(const Databases& databases, Db db, const Writes& writes,
                                             int64_t nowMs) {
    std::vector<Change> changes;
    for (const auto& [path, value] : writes) {
        const auto node = locate(db, path);
        if (!node)
            return std::nullopt;
        if (changes.empty() || changes.back().record != node->record) {
            const Value before = databases.get(node->record);
            changes.push_back({node->record, before, before});
        }
        changes.back().after = changes.back().after.with(node->within, wire::stored(value, nowMs));
    }
    return changes;
}

} // namespace

WritePlan planWrite(const Databases& databases, Db db, const std::string& uid, const wire::Request& request,
                    int64_t nowMs) {
    const auto refuse = [&](Status status) { return WritePlan{{request.id, status}, {}}; };
    const auto writes = writesOf(request);
    if (!writes)
        return refuse(Status::Invalid);
    auto changes = changesOf(databases, db, *writes, nowMs);
    if (!changes)
        return refuse(Status::Denied);

    if (request.op == wire::Op::Swap) {
        const Change& change = changes->front();
        const std::array touch{Change{change.record, change.before, change.before}};
        if (!mayRead(databases, uid, change.record) || !mayWrite(databases, uid, touch, nowMs))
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
