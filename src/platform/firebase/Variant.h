#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace firebase {

class Variant;
using VariantVector = std::vector<Variant>;
using VariantMap = std::map<std::string, Variant, std::less<>>;
using Blob = std::vector<std::byte>;

/// The value of a database node. Every `As...` reader takes every kind of value and never fails.
class Variant {
public:
    enum class Type { Null, Bool, Int64, Double, String, Vector, Map, Blob };

    Variant() = default;
    Variant(bool value) : data(value) {}
    Variant(int value) : data(std::int64_t{value}) {}
    Variant(std::int64_t value) : data(value) {}
    Variant(double value) : data(value) {}
    Variant(const char* value) : data(std::string(value)) {}
    Variant(std::string_view value) : data(std::string(value)) {}
    Variant(std::string value) : data(std::move(value)) {}
    Variant(VariantVector value) : data(std::move(value)) {}
    Variant(VariantMap value) : data(std::move(value)) {}
    Variant(Blob value) : data(std::move(value)) {}
    /// A record's pointer would otherwise pass for `true`.
    Variant(const void*) = delete;

    Type GetType() const { return static_cast<Type>(data.index()); }
    bool IsNull() const { return GetType() == Type::Null; }
    bool IsBool() const { return GetType() == Type::Bool; }
    bool IsInt64() const { return GetType() == Type::Int64; }
    bool IsString() const { return GetType() == Type::String; }
    bool IsVector() const { return GetType() == Type::Vector; }
    bool IsMap() const { return GetType() == Type::Map; }

    /// Truncates a double and reads a text's leading digits, both up to the nearest 64-bit bound.
    std::int64_t AsInt64() const;
    /// What is no double is read as by `AsInt64`.
    double AsDouble() const;
    /// False for null, zero, the text "false" and whatever is empty.
    bool AsBool() const;
    /// A double has sixteen decimals; null and the containers give the empty text.
    std::string AsString() const;
    /// Empty for a value of another kind.
    const VariantVector& AsVector() const;
    const VariantMap& AsMap() const;

    /// The member of a map; null when this is no map or lacks the key.
    const Variant& operator[](std::string_view key) const;

    bool operator==(const Variant& other) const;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, VariantVector, VariantMap, Blob>
        data;
};

} // namespace firebase
