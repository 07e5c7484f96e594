#include "wire/Json.h"

#include <algorithm>
#include <charconv>
#include <ostream>

#include <jansson.h>

namespace wire {
namespace {

constexpr int maxNesting = 64;

using JsonPtr = std::unique_ptr<json_t, decltype([](json_t* json) { json_decref(json); })>;

/// jansson seeds its hash tables on first use, which must not happen on two threads at once.
[[maybe_unused]] const bool seeded = (json_object_seed(0), true);

std::optional<Value> fromJansson(json_t* json, int nesting);

std::optional<Value> mapFrom(json_t* object, int nesting) {
    Value::Map children;
    for (void* entry = json_object_iter(object); entry; entry = json_object_iter_next(object, entry)) {
        auto child = fromJansson(json_object_iter_value(entry), nesting + 1);
        if (!child)
            return std::nullopt;
        children.emplace(json_object_iter_key(entry), std::move(*child));
    }
    return Value(std::move(children));
}

std::optional<Value> arrayFrom(json_t* array, int nesting) {
    Value::Array items;
    for (size_t i = 0; i < json_array_size(array); ++i) {
        auto item = fromJansson(json_array_get(array, i), nesting + 1);
        if (!item)
            return std::nullopt;
        items.push_back(std::move(*item));
    }
    return Value(std::move(items));
}

std::optional<Value> fromJansson(json_t* json, int nesting) {
    if (nesting > maxNesting)
        return std::nullopt;
    switch (json_typeof(json)) {
    case JSON_OBJECT: return mapFrom(json, nesting);
    case JSON_ARRAY: return arrayFrom(json, nesting);
    case JSON_STRING: return Value(std::string(json_string_value(json), json_string_length(json)));
    case JSON_INTEGER: return Value(json_integer_value(json));
    case JSON_REAL: return Value(json_real_value(json));
    case JSON_TRUE: return Value(true);
    case JSON_FALSE: return Value(false);
    default: return Value();
    }
}

json_t* toJansson(const Value& value) {
    json_t* json = nullptr;
    switch (value.type()) {
    case Value::Type::Null: break;
    case Value::Type::Bool: json = json_boolean(value.asBool()); break;
    case Value::Type::Int: json = json_integer(value.asInt()); break;
    case Value::Type::Double: json = json_real(value.asDouble()); break;
    case Value::Type::String: json = json_stringn(value.asString().data(), value.asString().size()); break;
    case Value::Type::Array:
        json = json_array();
        for (const Value& item : value.asArray())
            json_array_append_new(json, toJansson(item));
        break;
    case Value::Type::Map:
        json = json_object();
        for (const auto& [key, child] : value.asMap())
            json_object_set_new(json, key.c_str(), toJansson(child));
        break;
    }
    return json ? json : json_null();
}

int appendTo(const char* bytes, size_t size, void* text) {
    static_cast<std::string*>(text)->append(bytes, size);
    return 0;
}

/// The text that jansson makes, for what is seldom sent: doubles, and keys with a zero byte, which
/// jansson cuts short there so that two keys may become one.
void appendAsJansson(std::string& text, const Value& value) {
    json_dump_callback(JsonPtr(toJansson(value)).get(), appendTo, &text, JSON_COMPACT | JSON_ENCODE_ANY);
}

/// Escaped as jansson escapes it. A text that is no UTF-8 is null.
void appendString(std::string& text, std::string_view string) {
    if (!isValidUtf8(string)) {
        text += "null";
        return;
    }
    text += '"';
    for (const char byte : string) {
        switch (byte) {
        case '"': text += "\\\""; break;
        case '\\': text += "\\\\"; break;
        case '\b': text += "\\b"; break;
        case '\f': text += "\\f"; break;
        case '\n': text += "\\n"; break;
        case '\r': text += "\\r"; break;
        case '\t': text += "\\t"; break;
        default:
            if (static_cast<unsigned char>(byte) < 0x20) {
                constexpr std::string_view digits = "0123456789ABCDEF";
                text += "\\u00";
                text += digits[byte >> 4];
                text += digits[byte & 0xf];
            } else {
                text += byte;
            }
        }
    }
    text += '"';
}

} // namespace

void appendJsonString(std::string& text, std::string_view string) {
    appendString(text, string);
}

void appendJson(std::string& text, const Value& value) {
    switch (value.type()) {
    case Value::Type::Null: text += "null"; break;
    case Value::Type::Bool: text += value.asBool() ? "true" : "false"; break;
    case Value::Type::Int: {
        char digits[24];
        text.append(digits, std::to_chars(digits, std::end(digits), value.asInt()).ptr);
        break;
    }
    case Value::Type::Double: appendAsJansson(text, value); break;
    case Value::Type::String: appendString(text, value.asString()); break;
    case Value::Type::Array: {
        text += '[';
        for (const Value& item : value.asArray()) {
            appendJson(text, item);
            text += ',';
        }
        if (text.back() == ',')
            text.back() = ']';
        else
            text += ']';
        break;
    }
    case Value::Type::Map: {
        const auto hasZero = [](const auto& entry) { return entry.first.find('\0') != std::string::npos; };
        if (std::ranges::any_of(value.asMap(), hasZero))
            return appendAsJansson(text, value);
        text += '{';
        for (const auto& [key, child] : value.asMap()) {
            if (!isValidUtf8(key))
                continue; // As jansson leaves it out.
            appendString(text, key);
            text += ':';
            appendJson(text, child);
            text += ',';
        }
        if (text.back() == ',')
            text.back() = '}';
        else
            text += '}';
        break;
    }
    }
}

std::optional<Value> parseJson(std::string_view text) {
    const JsonPtr json(json_loadb(text.data(), text.size(), JSON_DECODE_ANY | JSON_ALLOW_NUL, nullptr));
    return json ? fromJansson(json.get(), 0) : std::nullopt;
}

std::string toJson(const Value& value) {
    std::string text;
    appendJson(text, value);
    return text;
}

std::ostream& operator<<(std::ostream& stream, const Value& value) {
    return stream << toJson(value);
}

} // namespace wire
