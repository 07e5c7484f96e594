/*
 * Moves values between a record's fields and maps or JSON text by walking the linked list that the
 * fields form as they are constructed. Text passes through a Firebase variant, so both routes
 * share `mapToData` and `toMap`.
 */
#include "records/Reflection.h"

#include "records/JsonHelper.h"

namespace zimo {

// Each new field becomes the head, so walks run from the last declared to the first. The key is
// only a view, and its characters must outlive the field.
Field::Field(Reflection& record, std::string_view fieldKey)
    : key(fieldKey), next(std::exchange(record.fields, this)) {}

void Reflection::mapToData(const firebase::VariantMap& map) {
    for (Field* field = fields; field; field = field->next)
        if (const auto entry = map.find(field->key); entry != map.end())
            field->read(entry->second);
}

firebase::VariantMap Reflection::toMap() const {
    firebase::VariantMap map;
    for (const Field* field = fields; field; field = field->next)
        if (firebase::Variant value = field->write(); !value.IsNull())
            map.emplace(field->key, std::move(value));
    return map;
}

void Reflection::fromJson(const std::string& json) {
    const firebase::Variant value = JsonHelperFirebase::convertStringToVariant(json.c_str());
    // A variant that is not a map yields an empty one here, so no field is touched.
    mapToData(value.AsMap());
}

std::string Reflection::toJson() const {
    return JsonHelperFirebase::convertVariantToString(toMap());
}

firebase::Variant Reflection::get(std::string_view key) const {
    const Field* field = find(key);
    return field ? field->write() : firebase::Variant();
}

void Reflection::set(std::string_view key, const firebase::Variant& value) {
    if (Field* field = find(key))
        field->read(value);
}

Field* Reflection::find(std::string_view key) const {
    Field* field = fields;
    while (field && field->key != key)
        field = field->next;
    return field;
}

} // namespace zimo
