/*
 * Reads a dynamically typed value as whatever kind the caller wants, with a fallback for each
 * mismatch. The number, truth and text readers build on one another, and the container readers
 * return references to the stored value or to a shared empty one.
 */
#include "firebase/Variant.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include <fmt/core.h>

namespace firebase {
namespace {

std::int64_t truncate(double value) {
    constexpr double twoToThe63 = 0x1p63;
    if (std::isnan(value))
        return 0;
    // 2^63 itself does not fit, hence `>=` here, while -2^63 does fit, hence the strict `<` below.
    // Casting a double out of range would be undefined.
    if (value >= twoToThe63)
        return std::numeric_limits<std::int64_t>::max();
    if (value < -twoToThe63)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

template <class T>
const T& orEmpty(const T* value) {
    // One per type and never destroyed before the program ends, so the returned reference outlives
    // the call.
    static const T empty;
    return value ? *value : empty;
}

} // namespace

std::int64_t Variant::AsInt64() const {
    switch (GetType()) {
    case Type::Bool: return std::get<bool>(data);
    case Type::Int64: return std::get<std::int64_t>(data);
    case Type::Double: return truncate(std::get<double>(data));
    // "12ab" gives 12 and "ab" gives 0.
    case Type::String: return std::strtoll(std::get<std::string>(data).c_str(), nullptr, 10);
    default: return 0;
    }
}

double Variant::AsDouble() const {
    if (const auto* real = std::get_if<double>(&data))
        return *real;
    // A text passes through the integer too: "2.5" gives 2.0.
    return static_cast<double>(AsInt64());
}

bool Variant::AsBool() const {
    switch (GetType()) {
    case Type::Bool:
    case Type::Int64: return AsInt64() != 0;
    case Type::Double: return AsDouble() != 0.0;
    // The text is not parsed, so "0" is true.
    case Type::String: return !AsString().empty() && AsString() != "false";
    case Type::Vector: return !AsVector().empty();
    case Type::Map: return !AsMap().empty();
    case Type::Blob: return !std::get<Blob>(data).empty();
    default: return false;
    }
}

std::string Variant::AsString() const {
    switch (GetType()) {
    case Type::Bool: return AsBool() ? "true" : "false";
    case Type::Int64: return std::to_string(AsInt64());
    case Type::Double: return fmt::format("{:.16f}", AsDouble());
    case Type::String: return std::get<std::string>(data);
    default: return {};
    }
}

const VariantVector& Variant::AsVector() const {
    return orEmpty(std::get_if<VariantVector>(&data));
}

const VariantMap& Variant::AsMap() const {
    return orEmpty(std::get_if<VariantMap>(&data));
}

const Variant& Variant::operator[](std::string_view key) const {
    const VariantMap& members = AsMap();
    const auto member = members.find(key);
    // A missing member is a null Variant, so lookups can be chained: `v["a"]["b"]` is null when
    // "a" is absent.
    return orEmpty(member == members.end() ? nullptr : &member->second);
}

bool Variant::operator==(const Variant& other) const {
    // The kinds must match as well: the integer 1 differs from the double 1.0.
    return data == other.data;
}

} // namespace firebase
