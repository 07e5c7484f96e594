/*
 * Gives typed reads and writes over one shared store, the StoredSettings singleton. The getters go
 * through read, which settles the fallback before the value is converted, and the setters go
 * through write. Nothing is cached here, so a getter asks the store on each call.
 */
#include "ui/StorageWrapper.h"

#include "app/EngineNames.h"
#include "engine/io/StoredSettings.h"

namespace zimo {
namespace {

// Returns a copy, so the result does not depend on the reference that the store hands out. Only a
// null value brings in the fallback: a stored false, 0 or empty string is returned as it is.
Value read(std::string_view key, const Value& fallback) {
    const Value& stored = StoredSettings::getInstance().get(key);
    return stored.isNull() ? fallback : stored;
}

void write(std::string_view key, Value value) {
    StoredSettings::getInstance().set(key, std::move(value));
}

} // namespace

bool StorageWrapper::getBoolForKey(std::string_view key, bool fallback) {
    return read(key, fallback).asBool();
}

int StorageWrapper::getIntegerForKey(std::string_view key, int fallback) {
    return read(key, fallback).asInt();
}

float StorageWrapper::getFloatForKey(std::string_view key, float fallback) {
    // Floats share the double accessors in both directions, so a key written with setFloatForKey
    // can also be read with getDoubleForKey.
    return static_cast<float>(getDoubleForKey(key, fallback));
}

double StorageWrapper::getDoubleForKey(std::string_view key, double fallback) {
    return read(key, fallback).asDouble();
}

std::string StorageWrapper::getStringForKey(std::string_view key, const std::string& fallback) {
    return read(key, fallback).asString();
}

void StorageWrapper::setBoolForKey(std::string_view key, bool value) {
    write(key, value);
}

void StorageWrapper::setIntegerForKey(std::string_view key, int value) {
    write(key, value);
}

void StorageWrapper::setFloatForKey(std::string_view key, float value) {
    setDoubleForKey(key, value);
}

void StorageWrapper::setDoubleForKey(std::string_view key, double value) {
    write(key, value);
}

void StorageWrapper::setStringForKey(std::string_view key, const std::string& value) {
    write(key, value);
}

void StorageWrapper::flush() {
    StoredSettings::getInstance().flush();
}

void StorageWrapper::flushAndWait() {
    StoredSettings::getInstance().flushAndWait();
}

} // namespace zimo
