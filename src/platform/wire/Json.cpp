#include "wire/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include <jansson.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace wire {
namespace {

constexpr int maxNesting = 64;

using JsonPtr = std::unique_ptr<json_t, decltype([](json_t* json) { json_decref(json); })>;

/// jansson seeds its hash tables on first use, which must not happen on two threads at once.
[[maybe_unused]] const bool seeded = (json_object_seed(0), true);

/// Builds the value as the text is read. Each call says whether the text is still acceptable.
class Builder {
public:
    std::optional<Value> result;

    Builder() { open_.reserve(4); }

    bool Null() { return add(Value()); }
    bool Bool(bool value) { return add(value); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool /*copy*/) {
        const std::string_view number(text, length);
        if (number.find_first_of(".eE") != std::string_view::npos) {
            // Overflow is refused, and underflow gives 0.
            const double real = std::strtod(std::string(number).c_str(), nullptr);
            return std::isfinite(real) && add(real);
        }
        int64_t integer = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), integer);
        return error == std::errc() && end == number.data() + number.size() && add(integer);
    }
    bool String(const char* text, rapidjson::SizeType length, bool /*copy*/) {
        const std::string_view string(text, length);
        return isValidUtf8(string) && add(std::string(string));
    }
    bool StartObject() { return open(true); }
    bool Key(const char* text, rapidjson::SizeType length, bool /*copy*/) {
        const std::string_view key(text, length);
        if (!isValidUtf8(key) || key.find('\0') != std::string_view::npos)
            return false;
        open_.back().key = key;
        return true;
    }
    bool EndObject(rapidjson::SizeType /*members*/) { return close(); }
    bool StartArray() { return open(false); }
    bool EndArray(rapidjson::SizeType /*elements*/) { return close(); }

    // Numbers come through RawNumber only.
    bool Int(int) { return false; }
    bool Uint(unsigned) { return false; }
    bool Int64(int64_t) { return false; }
    bool Uint64(uint64_t) { return false; }
    bool Double(double) { return false; }

private:
    struct Open {
        bool isMap;
        Value::Map map;
        Value::Array array;
        std::string key;
    };

    // Not inlined into each of the reader's cases, where GCC 12 takes a string moved out of a value
    // for one that may not be set.
    [[gnu::noinline]] bool add(Value value) {
        if (open_.size() > maxNesting)
            return false;
        if (open_.empty()) {
            result = std::move(value);
        } else if (Open& parent = open_.back(); parent.isMap) {
            // The last of a key counts. Keys mostly come in order, for which the end is the place.
            parent.map.insert_or_assign(parent.map.end(), std::move(parent.key), std::move(value));
            parent.key.clear();
        } else {
            parent.array.push_back(std::move(value));
        }
        return true;
    }

    bool open(bool isMap) {
        if (open_.size() >= maxNesting + 1)
            return false;
        open_.push_back({isMap, {}, {}, {}});
        return true;
    }

    bool close() {
        Open closed = std::move(open_.back());
        open_.pop_back();
        return add(closed.isMap ? Value(std::move(closed.map)) : Value(std::move(closed.array)));
    }

    std::vector<Open> open_;
};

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

/// Escaped as jansson escapes it. `string` is valid UTF-8.
void appendValidString(std::string& text, std::string_view string) {
    const auto isPlain = [](char byte) {
        return static_cast<unsigned char>(byte) >= 0x20 && byte != '"' && byte != '\\';
    };
    text += '"';
    for (size_t at = 0; at < string.size();) {
        // Most texts need no escape at all, so they go in runs.
        const size_t plain = std::find_if_not(string.begin() + at, string.end(), isPlain) - string.begin();
        text.append(string.data() + at, plain - at);
        if (plain == string.size())
            break;
        const char byte = string[plain];
        at = plain + 1;
        switch (byte) {
        case '"': text += "\\\""; break;
        case '\\': text += "\\\\"; break;
        case '\b': text += "\\b"; break;
        case '\f': text += "\\f"; break;
        case '\n': text += "\\n"; break;
        case '\r': text += "\\r"; break;
        case '\t': text += "\\t"; break;
        default: {
            constexpr std::string_view digits = "0123456789ABCDEF";
            text += "\\u00";
            text += digits[byte >> 4];
            text += digits[byte & 0xf];
        }
        }
    }
    text += '"';
}

/// A text that is no UTF-8 is null.
void appendString(std::string& text, std::string_view string) {
    if (isValidUtf8(string))
        appendValidString(text, string);
    else
        text += "null";
}

/// Ends an array or map whose items are each followed by a comma: the last comma, if any, becomes the
/// bracket.
void closeList(std::string& text, char bracket) {
    if (text.back() == ',')
        text.back() = bracket;
    else
        text += bracket;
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
        closeList(text, ']');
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
            appendValidString(text, key);
            text += ':';
            appendJson(text, child);
            text += ',';
        }
        closeList(text, '}');
        break;
    }
    }
}

std::optional<Value> parseJson(std::string_view text) {
    // The reader would take a zero byte for the end.
    if (text.find('\0') != std::string_view::npos)
        return std::nullopt;
    Builder builder;
    rapidjson::MemoryStream bytes(text.data(), text.size());
    rapidjson::Reader reader;
    constexpr unsigned flags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
    if (reader.Parse<flags>(bytes, builder).IsError())
        return std::nullopt;
    return builder.result;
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
