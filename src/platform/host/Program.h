#pragma once

#include <optional>
#include <string>

namespace host {

/// What the command line says.
struct Options {
    std::string dataFolder;
    /// In place of the settings file's. Empty is the game's own.
    std::optional<std::string> server;
    std::optional<std::string> inviteLink;
};

/// Runs the game until it is closed, or hands the link to the game that runs already.
/// False, with a sentence in `error`, when it cannot start.
bool runProgram(const Options& options, std::string& error);

} // namespace host
