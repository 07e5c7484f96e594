#pragma once

#include "engine/core/Value.h"
#include "firebase/Variant.h"

#include <string>

struct json_t;

namespace zimo {

/// JSON text to and from database values. Any thread may call it.
class JsonHelperFirebase {
public:
    /// Null unless the text is one JSON object or array.
    static firebase::Variant convertStringToVariant(const char* text);
    static firebase::Variant getVariantFromJson(json_t* json);

    /// Compact ASCII text; empty unless the value is a map or a vector.
    static std::string convertVariantToString(const firebase::Variant& value);
    /// The caller owns the result. Nulls, blobs and texts that are not UTF-8 give null, and are left out
    /// of the map or vector that holds them.
    static json_t* getJsonFromVariant(const firebase::Variant& value);
};

/// The same for the engine's values, whose integers are read as 32 bits.
class JsonHelper {
public:
    static engine::Value convertStringToValue(const char* text);
    static engine::Value getValueFromJson(json_t* json);

    static std::string convertValueToString(const engine::Value& value);
    static json_t* getJsonFromValue(const engine::Value& value);
};

} // namespace zimo
