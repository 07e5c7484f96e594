/*
 * Reads the settings file over a set of defaults and refuses it whole at the first thing it does
 * not know. readSettings handles the file and words the error, readInto checks each entry, and
 * fieldsByKey ties each key to the string it fills.
 */
#include "host/Settings.h"

#include "engine/core/Json.h"
#include "engine/io/Files.h"

#include <fmt/core.h>

namespace host {
namespace {

// The pointers lead into `settings`, so the map must not outlive it. A new setting needs only an
// entry here to be readable.
std::map<std::string_view, std::string*> fieldsByKey(Settings& settings) {
    engine::AppSettings& app = settings.app;
    return {{"server", &settings.server},
            {"whatsAppUrl", &settings.whatsAppUrl},
            {"activityClass", &app.activityClass},
            {"deviceQueryClass", &app.deviceQueryClass},
            {"pictureServiceUrl", &app.pictureServiceUrl},
            {"linkDomain", &app.linkDomain},
            {"linkWebBase", &app.linkWebBase},
            {"storeHost", &app.storeHost},
            {"storePackage", &app.storePackage},
            {"storeDeveloper", &app.storeDeveloper},
            {"makerHost", &app.makerHost}};
}

/// What is wrong with the text; empty when all of it has gone into `settings`.
std::string readInto(const std::string& text, Settings& settings) {
    // This wording serves JSON that parses but is no object, such as a list.
    std::string problem = "it holds no JSON object";
    const auto values = engine::parseJson(text, &problem);
    if (!values || !values->isMap())
        return problem;

    const auto fields = fieldsByKey(settings);
    // Entries before a bad one have already been written by then; readSettings drops the
    // half-filled result.
    for (const auto& [key, value] : values->asMap()) {
        const auto field = fields.find(key);
        if (field == fields.end())
            return fmt::format("there is no setting \"{}\"", key);
        if (value.getType() != engine::Value::Type::String)
            return fmt::format("\"{}\" must be a text", key);
        *field->second = value.asString();
    }
    return {};
}

} // namespace

std::optional<Settings> readSettings(const std::string& file, std::string& error) {
    Settings settings;
    // A missing file is no error: the defaults are returned and `error` is left alone.
    if (!engine::files::exists(file))
        return settings;
    const std::string problem = readInto(engine::files::readText(file), settings);
    if (problem.empty())
        return settings;
    error = fmt::format("Cannot use {}: {}.", file, problem);
    return std::nullopt;
}

} // namespace host
