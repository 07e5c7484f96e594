#pragma once

#include "firebase/DynamicLinks.h"
#include "firebase/Functions.h"
#include "firebase/detail/Connection.h"

#include <array>

namespace firebase::detail {

/// The parts of an app, and how they are wired.
struct Services {
    explicit Services(Settings appSettings) : settings(std::move(appSettings)) {}

    /// Gives the opened link to the listener, if there are both. Network thread only.
    void deliverLink();

    const Settings settings;
    Network network;
    Http http{network, settings};
    Accounts accounts{network, http, settings.dataFolder, [this] {
                          main.onUserChanged();
                          lobby.onUserChanged();
                      }};
    Connection main{network, settings, accounts, "/main", settings.onConnectionChanged};
    Connection lobby{network, settings, accounts, "/lobby", {}};
    const std::array<Connection*, 2> connections{&main, &lobby};
    std::once_flag lobbyOpened;

    auth::Auth auth{accounts};
    database::Database mainDatabase{main};
    database::Database lobbyDatabase{lobby};
    functions::Functions functions{*this};

    // Network thread only.
    dynamic_links::Listener* linkListener = nullptr;
    std::optional<dynamic_links::DynamicLink> openedLink;
};

} // namespace firebase::detail
