#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value, std::less<>>;

/// A dynamically typed value: bridge parameters, event data, the game-start map.
/// Reading it as another type converts where that makes sense, and else gives that type's empty value.
class Value {
public:
    enum class Type { Null, Bool, Integer, Double, String, Vector, Map };

    Value() = default;
    Value(bool value) : data(value) {}
    Value(int value) : data(std::int64_t{value}) {}
    Value(std::int64_t value) : data(value) {}
    Value(double value) : data(value) {}
    Value(const char* value) : data(std::string(value)) {}
    Value(std::string value) : data(std::move(value)) {}
    Value(ValueVector value) : data(std::move(value)) {}
    Value(ValueMap value) : data(std::move(value)) {}

    Type getType() const { return static_cast<Type>(data.index()); }
    bool isNull() const { return getType() == Type::Null; }
    bool isMap() const { return getType() == Type::Map; }

    bool asBool() const;
    int asInt() const;
    std::int64_t asInt64() const;
    double asDouble() const;
    std::string asString() const;
    const ValueVector& asVector() const;
    const ValueMap& asMap() const;

    /// The member of a map; null when this is no map or lacks the key.
    const Value& operator[](std::string_view key) const;

    bool operator==(const Value& other) const;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, ValueVector, ValueMap> data;
};

} // namespace engine
