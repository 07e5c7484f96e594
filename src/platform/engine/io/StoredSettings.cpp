/*
 * Keeps settings in a map in memory and stores them as one JSON file. A change only marks the map;
 * flush then saves a copy in the background, while flushAndWait saves on the calling thread after
 * any save still running. An empty path turns saving off, but get and set go on working.
 */
#include "engine/io/StoredSettings.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/PendingFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {

bool isTaken(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

bool save(const std::string& path, const Value& values) {
    PendingFile file(path);
    if (file.isOpen() && file.write(toJson(values)) && file.commit())
        return true;
    warn("Cannot save the preferences in %s: %s", path.c_str(), std::strerror(errno));
    return false;
}

} // namespace

StoredSettings& StoredSettings::getInstance() {
    static auto* instance = new StoredSettings();
    return *instance;
}

void StoredSettings::open(std::string file) {
    // Pending changes belong to the old file, so they are written before path moves on.
    flushAndWait();
    path = std::filesystem::absolute(file);
    values.clear();
    changed = false;
    if (!isTaken(path))
        return;

    std::string reason = "no JSON object";
    if (const auto stored = parseJson(files::readText(path), &reason); stored && stored->isMap())
        values = stored->asMap();
    else
        setAside(reason);
}

void StoredSettings::setAside(const std::string& reason) {
    std::string aside = path + ".unreadable";
    // Files set aside earlier are kept: after ".unreadable" come ".unreadable2", ".unreadable3"
    // and so on.
    for (int number = 2; isTaken(aside); ++number)
        aside = path + ".unreadable" + std::to_string(number);

    if (std::rename(path.c_str(), aside.c_str()) == 0) {
        warn("The preferences are unreadable (%s); the file is kept as %s", reason.c_str(), aside.c_str());
    } else {
        warn("The preferences in %s are unreadable (%s); none will be saved", path.c_str(), reason.c_str());
        // With no path nothing is saved, so the file that could not be moved is not overwritten.
        path.clear();
    }
}

const Value& StoredSettings::get(std::string_view key) const {
    static const Value none;
    const auto found = values.find(key);
    return found == values.end() ? none : found->second;
}

void StoredSettings::set(std::string_view key, Value value) {
    // Setting an equal value causes no write. Nor does setting null for an unknown key, which is
    // not even added.
    if (get(key) == value)
        return;
    values.insert_or_assign(std::string(key), std::move(value));
    changed = true;
}

void StoredSettings::flush() {
    if (!changed || path.empty())
        return;
    // One write at a time; a later frame takes up what changes meanwhile.
    if (writing.valid() && writing.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    // Cleared before the save begins, so that a set during the save marks the store as changed
    // again. The save works on its own copy, as the map may change meanwhile.
    changed = false;
    writing = std::async(std::launch::async, save, path, Value(values));
}

void StoredSettings::flushAndWait() {
    // Waits for the running save and uses up its result. If it failed, the values are saved once
    // more below.
    if (writing.valid() && !writing.get())
        changed = true;
    if (changed && !path.empty())
        changed = !save(path, values);
}

} // namespace engine
