#pragma once

#include "engine/system/AppSettings.h"

#include <optional>

namespace host {

/// What the settings file can say; docs/settings.md describes it.
struct Settings {
    engine::AppSettings app;
    /// The server to play on; empty for the game's own.
    std::string server;
    /// The invitation's text is appended to it.
    std::string whatsAppUrl = "https://wa.me/?text=";
};

/// The defaults when there is no such file. Nothing, with a sentence in `error`, when it cannot be read
/// or holds anything but known keys with texts.
std::optional<Settings> readSettings(const std::string& file, std::string& error);

} // namespace host
