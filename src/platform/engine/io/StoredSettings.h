#pragma once

#include "engine/core/Value.h"

#include <string>
#include <string_view>

namespace engine {

/// Values by key that survive a restart. The file is replaced atomically, so a kill at any moment leaves
/// the old values or the new. Until it is opened the store lives in memory. Engine thread only.
class StoredSettings {
public:
    static StoredSettings& getInstance();

    /// Reads the file, which need not exist. One that is unreadable is set aside and reported in the log.
    void open(std::string file);

    /// Null when the key has never been written.
    const Value& get(std::string_view key) const;
    /// Seen by `get` at once, and written by the next `flush`.
    void set(std::string_view key, Value value);
    /// Writes what has changed; the director calls it after every frame. A failure is logged.
    void flush();

private:
    std::string path;
    ValueMap values;
    bool changed = false;
};

} // namespace engine
