/*
 * Reads, edits, compares and prepares immutable value trees. An edit copies the maps along the
 * written path and shares the rest with the old tree. `isStorable` judges whether a tree may be
 * stored, and `storedOver` then gives the form it is stored in, with placeholders resolved against
 * the present tree and the clock. Both recognise placeholders by the same two helpers, so the
 * builders `serverTimestamp` and `serverIncrement` must match those.
 */
#include "wire/Value.h"

#include <algorithm>
#include <cmath>

namespace wire {
namespace {

template <typename T>
const T& orEmpty(const T* value) {
    // One shared instance for each type, so the reference that an accessor returns for a wrong
    // type stays valid.
    static const T empty{};
    return value ? *value : empty;
}

bool isTimestamp(const Value& value) {
    // The size check makes a map with further keys ordinary data rather than a placeholder.
    return value.asMap().size() == 1 && value[".sv"].asString() == "timestamp";
}

bool isIncrement(const Value& value) {
    return value.asMap().size() == 1 && value[".sv"].asMap().size() == 1 && value[".sv"]["increment"].isInt();
}

} // namespace

constinit const Value Value::null;

Value::Value(Array value) : data(std::make_shared<const Array>(std::move(value))) {}

Value::Value(Map value) : data(std::make_shared<const Map>(std::move(value))) {}

bool Value::asBool() const {
    return isBool() && std::get<bool>(data);
}

int64_t Value::asInt() const {
    return isInt() ? std::get<int64_t>(data) : 0;
}

double Value::asDouble() const {
    // Integers beyond 2^53 in magnitude may be rounded.
    return isDouble() ? std::get<double>(data) : static_cast<double>(asInt());
}

const std::string& Value::asString() const {
    return orEmpty(std::get_if<std::string>(&data));
}

const Value::Array& Value::asArray() const {
    return orEmpty(isArray() ? std::get<std::shared_ptr<const Array>>(data).get() : nullptr);
}

const Value::Map& Value::asMap() const {
    return orEmpty(isMap() ? std::get<std::shared_ptr<const Map>>(data).get() : nullptr);
}

const Value& Value::at(PathView path) const {
    const Value* node = this;
    // No check is needed for a missing step: it reads as null, and so does each child of null. The
    // result refers into this tree and must not outlive it.
    for (const std::string& key : path)
        node = &(*node)[key];
    return *node;
}

Value Value::with(PathView path, Value value) const {
    if (path.empty())
        return value;
    const std::string& key = path.front();
    const Value& oldChild = (*this)[key];
    Value child = oldChild.with(path.subspan(1), std::move(value));
    // Deleting what is not there returns the same tree, with its maps still shared. Below a leaf
    // this also keeps the leaf.
    if (child.isNull() && oldChild.isNull())
        return *this;

    // A leaf reads as an empty map, so a write below it replaces it: 5 with 1 at "a/b" becomes
    // {"a":{"b":1}}.
    Map children = asMap();
    if (child.isNull())
        children.erase(key);
    else
        children[key] = std::move(child);
    // The caller one level up sees this null as a deletion, so emptiness climbs: deleting "a/b/c"
    // from {"a":{"b":{"c":1}}} leaves null.
    return children.empty() ? Value() : Value(std::move(children));
}

Value Value::with(const Path& path, Value value) const {
    return with(PathView(path), std::move(value));
}

Value Value::withEach(std::span<const std::pair<PathView, Value>> writes) const {
    const auto replacesAll = [](const auto& write) { return write.first.empty(); };
    // A write with an empty path replaces the whole tree, so its place among the others matters,
    // and it has no first key to group by. Such lists are applied one by one.
    if (writes.size() == 1 || std::ranges::any_of(writes, replacesAll)) {
        Value tree = *this;
        for (const auto& [path, value] : writes)
            tree = tree.with(path, value);
        return tree;
    }

    // Each child once, with what lies below it in the order given. The writes of one child are
    // mostly together already, as paths in order are, so they are gathered only where they are not.
    Map children = asMap();
    const auto writeChild = [&children](std::string_view key,
                                        std::span<const std::pair<PathView, Value>> below) {
        const auto found = children.find(key);
        Value child = found != children.end() ? found->second : Value();
        // Each level takes one key off the paths, which ends the recursion between `withEach` and
        // this lambda.
        child =
            below.size() == 1 ? child.with(below.front().first, below.front().second) : child.withEach(below);
        if (!child.isNull())
            children.insert_or_assign(std::string(key), std::move(child));
        else if (found != children.end())
            children.erase(found);
    };
    // Calling `front` is sound because empty paths were handled above.
    const auto frontOrder = [](const auto& a, const auto& b) {
        return KeyOrder()(a.first.front(), b.first.front());
    };
    // Only the first keys need to be in order, which puts writes of one child side by side. For
    // "a/x", "a/y" and "b", the first run gives "x" and "y" below "a", the second an empty path
    // below "b".
    if (std::ranges::is_sorted(writes, frontOrder)) {
        std::vector<std::pair<PathView, Value>> below;
        below.reserve(writes.size());
        for (size_t first = 0; first < writes.size();) {
            size_t end = first;
            below.clear();
            for (; end < writes.size() && writes[end].first.front() == writes[first].first.front(); ++end)
                below.emplace_back(writes[end].first.subspan(1), writes[end].second);
            writeChild(writes[first].first.front(), below);
            first = end;
        }
    } else {
        // Appending keeps the given order within each child, so a later write to the same path
        // still wins. The keys are views into the paths of `writes`.
        std::map<std::string_view, std::vector<std::pair<PathView, Value>>> byChild;
        for (const auto& [path, value] : writes)
            byChild[path.front()].emplace_back(path.subspan(1), value);
        for (const auto& [key, below] : byChild)
            writeChild(key, below);
    }
    return children.empty() ? Value() : Value(std::move(children));
}

bool Value::operator==(const Value& other) const {
    // This compares containers by address, which settles every part that two versions of a tree share.
    if (data == other.data)
        return true;
    // Different addresses may still hold equal contents, so maps and arrays are compared entry by
    // entry.
    if (isMap() && other.isMap())
        return asMap() == other.asMap();
    return isArray() && other.isArray() && asArray() == other.asArray();
}

Value serverTimestamp() {
    return Value::Map{{".sv", "timestamp"}};
}

Value serverIncrement(int64_t by) {
    return Value::Map{{".sv", Value::Map{{"increment", by}}}};
}

bool isStorable(const Value& value, size_t depth) {
    // `depth` counts the keys above this value, so a value below 16 keys passes and one below 17
    // does not. Array items count as a level too.
    if (depth > maxDepth)
        return false;
    switch (value.type()) {
    case Value::Type::Double: return std::isfinite(value.asDouble());
    case Value::Type::String: return isValidUtf8(value.asString());
    case Value::Type::Array:
        return std::ranges::all_of(value.asArray(),
                                   [depth](const Value& item) { return isStorable(item, depth + 1); });
    case Value::Type::Map:
        // Placeholders are tested first, since ".sv" holds a dot and would fail as a key.
        return isTimestamp(value) || isIncrement(value) ||
               std::ranges::all_of(value.asMap(), [depth](const auto& entry) {
                   return isValidKey(entry.first) && isStorable(entry.second, depth + 1);
               });
    default: return true;
    }
}

std::optional<Value> storedOver(const Value& present, const Value& value, int64_t nowMs) {
    if (isTimestamp(value))
        return nowMs;
    if (isIncrement(value)) {
        int64_t sum = 0;
        // Nothing there counts as 0: an increment by 3 gives 3 over null and 8 over 5. The builtin
        // returns true on overflow.
        if (!(present.isInt() || present.isNull()) ||
            __builtin_add_overflow(present.asInt(), value[".sv"]["increment"].asInt(), &sum))
            return std::nullopt;
        return sum;
    }
    if (value.isArray()) {
        // An array is one leaf, so what lies within it adds to nothing.
        Value::Array items;
        for (const Value& item : value.asArray()) {
            auto kept = storedOver(Value(), item, nowMs);
            if (!kept)
                return std::nullopt;
            // Nulls are kept here, unlike in maps, so that items hold their positions: [1,null,2]
            // still has three.
            items.push_back(std::move(*kept));
        }
        return items;
    }
    if (!value.isMap())
        return value;

    Value::Map children;
    for (const auto& [key, child] : value.asMap()) {
        // Each child meets its counterpart in `present`, which is null where there is none, so
        // increments deep in the tree find their own integer.
        auto kept = storedOver(present[key], child, nowMs);
        if (!kept)
            return std::nullopt;
        // The source map is in key order, so the end is the right place each time and no search is
        // needed.
        if (!kept->isNull())
            children.emplace_hint(children.end(), key, std::move(*kept));
    }
    return children.empty() ? Value() : Value(std::move(children));
}

Value stored(const Value& value, int64_t nowMs) {
    // Over null an increment adds to 0, which cannot overflow, so a result is there each time and
    // `value_or` merely unwraps it.
    return storedOver(Value(), value, nowMs).value_or(Value());
}

} // namespace wire
