#pragma once

#include "records/Reflection.h"

/// Declares a field with its key and default, and its accessors `getName` and `setName`.
#define ZIMO_FIELD(Type, Name, key, initial)                                                                 \
private:                                                                                                     \
    ScalarField<Type> field##Name{*this, key, initial};                                                      \
                                                                                                             \
public:                                                                                                      \
    Type get##Name() const {                                                                                 \
        return field##Name.value;                                                                            \
    }                                                                                                        \
    void set##Name(Type value) {                                                                             \
        field##Name.value = std::move(value);                                                                \
    }

/// Declares a nested record, unset at first, and its accessors.
#define ZIMO_RECORD(Type, Name, key, refill)                                                                 \
private:                                                                                                     \
    RecordField<Type> field##Name{*this, key, refill};                                                       \
                                                                                                             \
public:                                                                                                      \
    Type* get##Name() const {                                                                                \
        return field##Name.record;                                                                           \
    }                                                                                                        \
    void set##Name(Type* record) {                                                                           \
        field##Name.record = record;                                                                         \
    }

namespace zimo {

/// A number, a flag or a text. An `int` keeps the low 32 bits of what it reads.
template <class T>
class ScalarField final : Field {
public:
    ScalarField(Reflection& holder, std::string_view key, T initial)
        : Field(holder, key), value(std::move(initial)) {}

    T value;

private:
    void read(const firebase::Variant& from) override {
        if constexpr (std::same_as<T, std::string>)
            value = Reflection::getString(from);
        else if constexpr (std::same_as<T, bool>)
            value = Reflection::getBool(from);
        else
            value = static_cast<T>(Reflection::getInt64(from));
    }
    firebase::Variant write() const override { return value; }
};

/// What reading does to a nested record that is already there.
enum class Refill {
    InPlace, ///< It keeps the values of the keys that the map lacks.
    Afresh,  ///< A new record with its defaults takes its place.
};

/// A nested record. Only a map with entries changes it.
template <class Record>
class RecordField final : Field {
public:
    RecordField(Reflection& holder, std::string_view key, Refill how) : Field(holder, key), refill(how) {}

    engine::RefPtr<Record> record;

private:
    void read(const firebase::Variant& from) override {
        if (from.AsMap().empty())
            return;
        if (record && refill == Refill::InPlace)
            record->mapToData(from.AsMap());
        else
            record = recordFrom<Record>(from);
    }
    firebase::Variant write() const override { return record ? record->toMap() : firebase::Variant(); }

    Refill refill;
};

/// A list of records. Only a vector changes it, and only its maps with entries become records.
template <class Record>
class RecordListField final : Field {
public:
    RecordListField(Reflection& holder, std::string_view key) : Field(holder, key) {}

    std::vector<engine::RefPtr<Record>> records;

private:
    void read(const firebase::Variant& from) override {
        if (!from.IsVector())
            return;
        records.clear();
        for (const firebase::Variant& element : from.AsVector())
            if (!element.AsMap().empty())
                records.push_back(recordFrom<Record>(element));
    }
    firebase::Variant write() const override { return genericVector(records); }
};

} // namespace zimo
