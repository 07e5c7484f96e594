/*
 * Converts between `Value` trees and jansson's trees, recursively in both directions, and leaves
 * the text itself to jansson. On the way out, `newJson` builds a tree whose references pass
 * upwards until `JsonPtr` holds the root. On the way in, `toValue` copies everything out of a tree
 * that it merely borrows, so the tree can be freed right after.
 */
#include "engine/core/Json.h"

#include "engine/core/Utf8.h"

#include <cmath>
#include <memory>

#include <fmt/core.h>
#include <jansson.h>

namespace engine {
namespace {

using JsonPtr = std::unique_ptr<json_t, decltype([](json_t* json) { json_decref(json); })>;

// The caller owns the reference that this returns. The `_new` calls below take it over, so
// elements and members need no release of their own.
json_t* newJson(const Value& value) {
    switch (value.getType()) {
    case Value::Type::Null: break;
    case Value::Type::Bool: return json_boolean(value.asBool());
    case Value::Type::Integer: return json_integer(value.asInt64());
    case Value::Type::Double:
        // `json_real` refuses NaN and infinity and would give a null pointer instead of a value.
        return std::isfinite(value.asDouble()) ? json_real(value.asDouble()) : json_null();
    // `json_string` likewise refuses text that is not valid UTF-8.
    case Value::Type::String: return json_string(utf8::sanitized(value.asString()).c_str());
    case Value::Type::Vector: {
        json_t* array = json_array();
        for (const Value& element : value.asVector())
            json_array_append_new(array, newJson(element));
        return array;
    }
    case Value::Type::Map: {
        json_t* object = json_object();
        // Keys that become equal once sanitized share one member, and the last one set stays.
        for (const auto& [key, member] : value.asMap())
            json_object_set_new(object, utf8::sanitized(key).c_str(), newJson(member));
        return object;
    }
    }
    return json_null();
}

Value toValue(json_t* json) {
    if (json_is_boolean(json))
        return json_is_true(json);
    // Whole numbers and reals stay apart: 1 becomes an integer, 1.0 a double.
    if (json_is_integer(json))
        return static_cast<std::int64_t>(json_integer_value(json));
    if (json_is_real(json))
        return json_real_value(json);
    if (json_is_string(json))
        return json_string_value(json);
    if (json_is_array(json)) {
        ValueVector elements;
        for (std::size_t index = 0; index < json_array_size(json); ++index)
            elements.push_back(toValue(json_array_get(json, index)));
        return elements;
    }
    if (json_is_object(json)) {
        ValueMap members;
        for (void* member = json_object_iter(json); member; member = json_object_iter_next(json, member))
            members.emplace(json_object_iter_key(member), toValue(json_object_iter_value(member)));
        return members;
    }
    return {};
}

} // namespace

std::string toJson(const Value& value) {
    const JsonPtr json(newJson(value));
    std::string text;
    const auto append = [](const char* piece, std::size_t size, void* target) {
        static_cast<std::string*>(target)->append(piece, size);
        // Zero tells jansson to go on; another answer would end the dump.
        return 0;
    };
    // Without `JSON_ENCODE_ANY` only an array or an object could be the root, and a bare number
    // would give no text.
    json_dump_callback(json.get(), append, &text, JSON_COMPACT | JSON_ENCODE_ANY);
    return text;
}

std::optional<Value> parseJson(std::string_view text, std::string* error) {
    json_error_t failure;
    // Takes the length, so the text need not end in a null byte.
    const JsonPtr json(json_loadb(text.data(), text.size(), JSON_DECODE_ANY, &failure));
    if (json)
        return toValue(json.get());
    if (error)
        *error = fmt::format("line {}: {}", failure.line, failure.text);
    return std::nullopt;
}

} // namespace engine
