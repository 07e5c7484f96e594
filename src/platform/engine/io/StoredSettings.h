#pragma once

#include "engine/core/Value.h"

#include <future>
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
    /// Starts writing what has changed, on another thread, so that no frame waits for the disk.
    /// The director calls it after every frame. A failure is logged.
    void flush();
    /// Returns once every change is on disk, or has failed to get there.
    void flushAndWait();
    /// Whether a change waits for the next `flush`.
    bool hasUnsavedChanges() const { return changed && !path.empty(); }

private:
    void setAside(const std::string& reason);

    std::string path;
    ValueMap values;
    bool changed = false;
    std::future<bool> writing;
};

} // namespace engine
