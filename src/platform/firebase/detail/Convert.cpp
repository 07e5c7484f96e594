/*
 * Translates between the game's values and the wire's, kind by kind. Containers are rebuilt
 * recursively, with the two public converters passed to the helpers as the function for each
 * element.
 */
#include "firebase/detail/Convert.h"

#include <limits>

namespace firebase::detail {
namespace {

template <class Vector>
Vector eachElement(const auto& elements, auto convert) {
    Vector converted;
    for (const auto& element : elements)
        converted.push_back(convert(element));
    return converted;
}

template <class Map>
Map eachMember(const auto& members, auto convert) {
    Map converted;
    // The end is the right hint when keys arrive in the target's order, which makes each insertion
    // cheap; a wrong hint would cost only time.
    for (const auto& [key, member] : members)
        converted.emplace_hint(converted.end(), key, convert(member));
    return converted;
}

} // namespace

wire::Value toWire(const Variant& value) {
    using enum Variant::Type;
    switch (value.GetType()) {
    case Bool: return value.AsBool();
    case Int64: return value.AsInt64();
    case Double: return value.AsDouble();
    case String: return value.AsString();
    case Vector: return eachElement<wire::Value::Array>(value.AsVector(), toWire);
    case Map: return eachMember<wire::Value::Map>(value.AsMap(), toWire);
    // The bytes are dropped and NaN takes their place, also deep inside a map or vector.
    case Blob: return std::numeric_limits<double>::quiet_NaN();
    default: return {};
    }
}

Variant fromWire(const wire::Value& value) {
    using enum wire::Value::Type;
    switch (value.type()) {
    case Bool: return value.asBool();
    case Int: return value.asInt();
    case Double: return value.asDouble();
    case String: return value.asString();
    case Array: return eachElement<VariantVector>(value.asArray(), fromWire);
    case Map: return eachMember<VariantMap>(value.asMap(), fromWire);
    default: return {};
    }
}

database::DataSnapshot snapshotOf(std::string_view path, const wire::Value& value) {
    // "rooms/7" gives the key "7". Without a slash, `npos + 1` wraps to 0 and the whole path is
    // the key.
    return {std::string(path.substr(path.rfind('/') + 1)), fromWire(value)};
}

} // namespace firebase::detail
