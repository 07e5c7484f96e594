/*
 * Converts a variant to the type that the caller asks for. The numeric readers build on one
 * another: asInt narrows asInt64, which takes all but integers and strings through asDouble, and
 * asBool falls back on asDouble too. asVector and asMap return references, either into the value
 * or to a shared empty one.
 */
#include "engine/core/Value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/core.h>

namespace engine {
namespace {

template <class Number>
Number leadingNumber(const std::string& text) {
    // Stays zero when the text does not begin with a number or the number is out of range. What
    // follows the number is ignored, so "12px" gives 12.
    Number number{};
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

template <class T, class Variant>
const T& heldOrEmpty(const Variant& data) {
    static const T empty{};
    const T* held = std::get_if<T>(&data);
    return held ? *held : empty;
}

} // namespace

bool Value::asBool() const {
    if (const auto* text = std::get_if<std::string>(&data))
        return !text->empty() && *text != "0" && *text != "false";
    return asDouble() != 0;
}

int Value::asInt() const {
    using Limits = std::numeric_limits<int>;
    // Clamps instead of wrapping: 3000000000 reads as 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(asInt64(), Limits::min(), Limits::max()));
}

std::int64_t Value::asInt64() const {
    // A little under 2^63, as casting a double outside the range of int64 is undefined. NaN passes
    // through a clamp, so it is handled apart.
    constexpr double largest = 9.2e18;
    switch (getType()) {
    case Type::Integer: return std::get<std::int64_t>(data);
    case Type::String: return leadingNumber<std::int64_t>(std::get<std::string>(data));
    default:
        const double number = asDouble();
        return std::isnan(number) ? 0 : static_cast<std::int64_t>(std::clamp(number, -largest, largest));
    }
}

double Value::asDouble() const {
    switch (getType()) {
    case Type::Bool: return std::get<bool>(data) ? 1 : 0;
    case Type::Integer: return static_cast<double>(std::get<std::int64_t>(data));
    case Type::Double: return std::get<double>(data);
    case Type::String: return leadingNumber<double>(std::get<std::string>(data));
    default: return 0;
    }
}

std::string Value::asString() const {
    switch (getType()) {
    case Type::Bool: return std::get<bool>(data) ? "true" : "false";
    case Type::Integer: return std::to_string(std::get<std::int64_t>(data));
    case Type::Double: return fmt::format("{}", std::get<double>(data));
    default: return heldOrEmpty<std::string>(data);
    }
}

const ValueVector& Value::asVector() const {
    return heldOrEmpty<ValueVector>(data);
}

const ValueMap& Value::asMap() const {
    return heldOrEmpty<ValueMap>(data);
}

const Value& Value::operator[](std::string_view key) const {
    // A static null lets look-ups be chained through missing keys without a dangling reference.
    static const Value null;
    const auto member = asMap().find(key);
    return member == asMap().end() ? null : member->second;
}

bool Value::operator==(const Value& other) const {
    // Types must match as well: integer 1 does not equal double 1.0.
    return data == other.data;
}

} // namespace engine
