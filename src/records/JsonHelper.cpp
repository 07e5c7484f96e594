/*
 * Converts JSON text to and from two value types, Firebase's and the engine's, with jansson's tree
 * as the step between. Reading goes from `parse` through the shared template `fromJson`. Writing
 * builds a tree by a switch over the value's type, recursing through `objectOf` and `arrayOf`, and
 * `dump` turns it into text. A `JsonTree` owns the root reference in both directions, and nothing
 * is kept between calls.
 */
#include "records/JsonHelper.h"

#include <cstdlib>
#include <memory>

#include <jansson.h>

namespace zimo {
namespace {

using JsonTree = std::unique_ptr<json_t, decltype([](json_t* json) { json_decref(json); })>;

JsonTree parse(const char* text) {
    // With no flags, jansson takes only an object or array at the root, so "5" fails like
    // malformed text and gives an empty tree.
    return JsonTree(json_loads(text, 0, nullptr));
}

std::string dump(const JsonTree& tree) {
    // Without `JSON_ENCODE_ANY` a lone number, string or boolean gives no text and ends up as the
    // empty string.
    char* written = tree ? json_dumps(tree.get(), JSON_COMPACT | JSON_ENSURE_ASCII) : nullptr;
    std::string text = written ? written : "";
    // jansson allocates the buffer with malloc, and freeing null does nothing.
    std::free(written);
    return text;
}

// `Integer` picks the type that `Value` is built from: `std::int64_t` keeps all 64 bits, while
// `int` turns 4294967297 into 1.
template <class Value, class Integer>
Value fromJson(json_t* json) {
    if (json_is_object(json)) {
        std::map<std::string, Value, std::less<>> members;
        const char* key = nullptr;
        json_t* member = nullptr;
        json_object_foreach(json, key, member) {
            members.emplace(key, fromJson<Value, Integer>(member));
        }
        return members;
    }
    if (json_is_array(json)) {
        std::vector<Value> elements;
        for (std::size_t i = 0; i < json_array_size(json); ++i)
            elements.push_back(fromJson<Value, Integer>(json_array_get(json, i)));
        return elements;
    }
    if (json_is_string(json))
        return json_string_value(json);
    if (json_is_integer(json))
        return static_cast<Integer>(json_integer_value(json));
    if (json_is_real(json))
        return json_real_value(json);
    if (json_is_boolean(json))
        return json_is_true(json);
    // Reached for a JSON null and for a null pointer, since jansson's type checks accept one. A
    // null element keeps its place: [1,null,2] reads as three elements but is written back as
    // [1,2].
    return {};
}

// jansson refuses a null member or element and a key that is not UTF-8, which leaves them out.

template <class Map, class Convert>
json_t* objectOf(const Map& members, Convert convert) {
    // The `_new` call takes over the member's reference even when it refuses it, so nothing needs
    // releasing here.
    json_t* object = json_object();
    for (const auto& [key, member] : members)
        json_object_set_new(object, key.c_str(), convert(member));
    return object;
}

template <class Vector, class Convert>
json_t* arrayOf(const Vector& elements, Convert convert) {
    json_t* array = json_array();
    for (const auto& element : elements)
        json_array_append_new(array, convert(element));
    return array;
}

} // namespace

firebase::Variant JsonHelperFirebase::convertStringToVariant(const char* text) {
    // The temporary tree lives until the end of this statement, after the value has been built.
    return getVariantFromJson(parse(text).get());
}

firebase::Variant JsonHelperFirebase::getVariantFromJson(json_t* json) {
    return fromJson<firebase::Variant, std::int64_t>(json);
}

std::string JsonHelperFirebase::convertVariantToString(const firebase::Variant& value) {
    // `JsonTree` takes over the new reference and releases it once the text is made.
    return dump(JsonTree(getJsonFromVariant(value)));
}

json_t* JsonHelperFirebase::getJsonFromVariant(const firebase::Variant& value) {
    using enum firebase::Variant::Type;
    switch (value.GetType()) {
    case Bool: return json_boolean(value.AsBool());
    case Int64: return json_integer(value.AsInt64());
    // jansson makes no real from NaN or infinity, so such a number is left out of its container.
    case Double: return json_real(value.AsDouble());
    case String: return json_string(value.AsString().c_str());
    case Vector: return arrayOf(value.AsVector(), getJsonFromVariant);
    case Map: return objectOf(value.AsMap(), getJsonFromVariant);
    default: return nullptr;
    }
}

engine::Value JsonHelper::convertStringToValue(const char* text) {
    return getValueFromJson(parse(text).get());
}

engine::Value JsonHelper::getValueFromJson(json_t* json) {
    return fromJson<engine::Value, int>(json);
}

std::string JsonHelper::convertValueToString(const engine::Value& value) {
    return dump(JsonTree(getJsonFromValue(value)));
}

json_t* JsonHelper::getJsonFromValue(const engine::Value& value) {
    using enum engine::Value::Type;
    switch (value.getType()) {
    case Bool: return json_boolean(value.asBool());
    case Integer: return json_integer(value.asInt64());
    case Double: return json_real(value.asDouble());
    case String: return json_string(value.asString().c_str());
    case Vector: return arrayOf(value.asVector(), getJsonFromValue);
    case Map: return objectOf(value.asMap(), getJsonFromValue);
    default: return nullptr;
    }
}

} // namespace zimo
