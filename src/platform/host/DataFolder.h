#pragma once

#include "host/System.h"

#include <optional>
#include <string>

namespace host {

/// The folder that holds all of one player's data. One game at a time has it; another can hand that game
/// an invite link. docs/settings.md shows what lies where.
class DataFolder {
public:
    enum class Claim { Granted, InUse, Unwritable };

    explicit DataFolder(const std::string& folder);

    /// Makes the folder if need be, and holds it until this object goes or the process ends.
    /// Unless it is granted, `error` gets a sentence.
    Claim claim(std::string& error);

    /// Gives a link to the game that holds the folder. False when that game cannot be reached.
    bool handOver(const std::string& link) const;
    /// The last link handed over since the previous call. It never blocks.
    std::optional<std::string> takeLink();

    std::string settingsFile() const { return path + "/settings.json"; }
    std::string logFile() const { return path + "/zimo.log"; }
    std::string serverFolder() const { return path + "/server"; }
    /// For the account, preferences and pictures that go with a server, given by its canonical address.
    /// An empty address stands for the game's own server.
    std::string accountFolder(const std::string& serverUrl) const;

private:
    std::string linkPipe() const { return path + "/links"; }

    std::string path;
    Descriptor lock;
    Descriptor links;
};

/// Makes a folder that only its owner can enter, unless it is there. False, with a sentence in `error`,
/// when no file can be written in it.
bool makeWritableFolder(const std::string& path, std::string& error);

} // namespace host
