#pragma once

#include "wire/Path.h"
#include "wire/SortedMap.h"

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace wire {

/// A JSON value that never changes. Copies share their maps and arrays, so they are cheap and may
/// cross threads. No accessor fails: a value of another type reads as false, 0 or empty.
class Value {
public:
    using Array = std::vector<Value>;
    using Map = SortedMap<Value>;
    enum class Type { Null, Bool, Int, Double, String, Array, Map };

    Value() = default;
    Value(bool value) : data(value) {}
    Value(std::integral auto value) : data(static_cast<int64_t>(value)) {}
    template <typename Enum>
    requires std::is_enum_v<Enum> Value(Enum value) : data(static_cast<int64_t>(value)) {}
    Value(double value) : data(value) {}
    Value(std::string value) : data(std::move(value)) {}
    Value(std::string_view value) : data(std::string(value)) {}
    Value(const char* value) : data(std::string(value)) {}
    Value(Array value);
    Value(Map value);

    Type type() const { return static_cast<Type>(data.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInt() const { return type() == Type::Int; }
    bool isDouble() const { return type() == Type::Double; }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isMap() const { return type() == Type::Map; }

    bool asBool() const;
    int64_t asInt() const;
    /// Also reads an integer.
    double asDouble() const;
    const std::string& asString() const;
    const Array& asArray() const;
    const Map& asMap() const;

    /// The child or descendant, null where there is none. An array is a leaf.
    const Value& operator[](std::string_view key) const {
        const auto* map = std::get_if<std::shared_ptr<const Map>>(&data);
        const Value* child = map ? (*map)->get(key) : nullptr;
        return child ? *child : null;
    }
    const Value& at(PathView path) const;

    /// This tree with the node at `path` replaced. Null deletes, and a map left empty vanishes.
    [[nodiscard]] Value with(PathView path, Value value) const;
    [[nodiscard]] Value with(const Path& path, Value value) const;
    /// The same as `with` for each in turn, but a map that several of them change is copied once.
    [[nodiscard]] Value withEach(std::span<const std::pair<PathView, Value>> writes) const;

    /// An integer and a double are never equal.
    bool operator==(const Value& other) const;

private:
    /// What a missing child reads as, set before anything runs.
    static const Value null;

    std::variant<std::monostate, bool, int64_t, double, std::string, std::shared_ptr<const Array>,
                 std::shared_ptr<const Map>>
        data;
};

/// `{".sv": "timestamp"}`, which the server replaces with its time in milliseconds.
Value serverTimestamp();
/// `{".sv": {"increment": by}}`, which the server replaces with the integer there plus `by`.
Value serverIncrement(int64_t by);

/// Whether a database takes `value` at a path of `depth` keys: valid keys (or a placeholder),
/// valid UTF-8, finite numbers, and nothing too deep.
bool isStorable(const Value& value, size_t depth);

/// `value` as a database holds it in place of `present`: no nulls or empty maps within maps, and
/// placeholders filled in. Nothing if an increment meets what is neither an integer nor nothing, or
/// leaves the 64-bit range.
std::optional<Value> storedOver(const Value& present, const Value& value, int64_t nowMs);

/// The same where nothing is, as a client that has not read the node expects it.
Value stored(const Value& value, int64_t nowMs);

} // namespace wire
