#pragma once

#include "engine/core/Ref.h"
#include "firebase/Variant.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zimo {

class Reflection;

/// One row of a record's field table. A field enters its record's table when it is constructed.
class Field {
public:
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

protected:
    Field(Reflection& record, std::string_view fieldKey);
    virtual ~Field() = default;

private:
    friend Reflection;

    virtual void read(const firebase::Variant& value) = 0;
    /// Null when there is nothing to write.
    virtual firebase::Variant write() const = 0;

    std::string_view key;
    Field* next;
};

/// Base of every record: converts between its fields, a database value and JSON text.
///
/// Reading never fails. It changes only the fields whose keys are present, converts values of another
/// kind and ignores unknown keys. A record belongs to one thread at a time; off the engine thread, make
/// it with `makeOwned` or on the stack.
class Reflection : public engine::Ref {
public:
    void mapToData(const firebase::VariantMap& map);
    /// Every field, defaults included, except nested records that are not set.
    firebase::VariantMap toMap() const;

    /// Text that is not a JSON object changes nothing.
    void fromJson(const std::string& json);
    std::string toJson() const;

    /// One field by its key, for keys that are put together from a seat or a token.
    /// An unknown key reads as null and is not set.
    firebase::Variant get(std::string_view key) const;
    void set(std::string_view key, const firebase::Variant& value);

    static std::int64_t getInt64(const firebase::Variant& value) { return value.AsInt64(); }
    static bool getBool(const firebase::Variant& value) { return value.AsBool(); }
    static std::string getString(const firebase::Variant& value) { return value.AsString(); }
    static firebase::VariantMap getMap(const firebase::Variant& value) { return value.AsMap(); }
    static firebase::VariantVector getVector(const firebase::Variant& value) { return value.AsVector(); }

private:
    friend Field;

    Field* find(std::string_view key) const;

    Field* fields = nullptr;
};

/// A new record with its defaults, filled from a database value. Any thread may call it.
template <std::derived_from<Reflection> Record>
engine::RefPtr<Record> recordFrom(const firebase::Variant& value) {
    auto record = engine::makeOwned<Record>();
    record->mapToData(value.AsMap());
    return record;
}

/// The maps of a list of records.
template <class Records>
firebase::VariantVector genericVector(const Records& records) {
    firebase::VariantVector maps;
    maps.reserve(records.size());
    for (const auto& record : records)
        maps.emplace_back(record->toMap());
    return maps;
}

} // namespace zimo
