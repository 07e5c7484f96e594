/*
 * Takes the game from its command line to its end. runProgram claims the data folder, or passes an
 * invitation to the game that holds it; runGame then reads the settings, opens files and window,
 * connects and launches, play runs the loop, and shutDown takes things apart. Failures travel up
 * as false with a sentence in `error`. The order matters: connect reads the writable path that
 * openFiles sets, and the engine and the connection keep pointers to a host that lives in runGame.
 */
#include "host/Program.h"

#include "app/AppDelegate.h"
#include "engine/audio/Audio.h"
#include "engine/io/Downloader.h"
#include "engine/io/Files.h"
#include "engine/io/StoredSettings.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "firebase/App.h"
#include "host/Addresses.h"
#include "host/DataFolder.h"
#include "host/DesktopHost.h"
#include "host/LogFile.h"
#include "host/MainLoop.h"
#include "host/Window.h"
#include "server/Server.h"

#include <future>

#include <fmt/core.h>

namespace host {
namespace {

/// The settings file with the command line laid over it, and the server's address made canonical.
std::optional<Settings> chooseSettings(const Options& options, const DataFolder& folder, std::string& error) {
    auto settings = readSettings(folder.settingsFile(), error);
    if (!settings)
        return std::nullopt;
    // An option that is present wins even when empty, so an empty one picks the game's own server
    // over the file's.
    const std::string server = options.server.value_or(settings->server);
    settings->server = canonicalServerUrl(server);
    // An empty result means the game's own server only if the input was empty too; otherwise the
    // address was refused.
    if (settings->server.empty() && !server.empty()) {
        error = fmt::format("A server's address is ws://HOST:PORT or wss://HOST:PORT, not \"{}\".", server);
        return std::nullopt;
    }
    return settings;
}

bool openFiles(const std::string& accountFolder, std::string& error) {
    const std::string assets = findAssetFolder(error);
    if (assets.empty() || !makeWritableFolder(accountFolder, error))
        return false;
    engine::files::setAssetRoot(assets);
    engine::files::setWritablePath(accountFolder);
    engine::StoredSettings::getInstance().open(accountFolder + "/preferences.json");
    return true;
}

// Carries its own error text, as it is filled on another thread while runGame may write to
// `error`.
struct OwnServer {
    std::unique_ptr<server::Server> running;
    std::string error;
};

OwnServer startOwnServer(const std::string& folder) {
    OwnServer own;
    // Port 0 lets the system choose a free port; runGame asks the running server which one it got.
    own.running = server::Server::start({.port = 0, .dataDir = folder}, own.error);
    return own;
}

// The callback holds a bare pointer to the host, so the connection must be shut down before the
// host goes.
void connect(const std::string& serverUrl, DesktopHost& host) {
    const engine::AppSettings& app = host.getSettings();
    firebase::LinkSettings links{.webBase = app.linkWebBase, .packageName = app.storePackage};
    if (!app.linkDomain.empty())
        links.domain = app.linkDomain;
    firebase::App::Configure({.serverUrl = serverUrl,
                              .dataFolder = engine::files::getWritablePath(),
                              .links = links,
                              .onConnectionChanged = std::bind_front(&DesktopHost::reportConnection, &host)});
}

void play(engine::Application& app, Window& window, DataFolder& folder, const Options& options) {
    // The loop ends with this function, so its task alarm is removed before shutDown begins.
    MainLoop loop(app, window, folder, options.inviteLink);
    loop.runFrame();
    // What the first frame can do without.
    window.setIcon(engine::files::fullPathFor("icon.png"));
    engine::audio::setOutput(engine::audio::openSoundDevice());
    loop.run();
    window.hide();
}

void shutDown() {
    engine::audio::setOutput(nullptr);
    engine::Downloader::cancelAll();
    // The scenes go first: what they write as they leave is still sent.
    engine::director().shutDown();
    // Comes after the scenes have gone, so that settings they store on leaving reach the disk as
    // well.
    engine::StoredSettings::getInstance().flushAndWait();
    firebase::App::GetInstance()->Shutdown();
    engine::setHost(nullptr);
}

bool runGame(const Options& options, DataFolder& folder, std::string& error) {
    auto settings = chooseSettings(options, folder, error);
    if (!settings || !openFiles(folder.accountFolder(settings->server), error))
        return false;

    // The server starts, and the splash screen's pictures are decoded, while the window opens.
    for (const char* picture : {"Home/home_bg.jpg", "Main/Zimo_logo.png"})
        engine::Texture::preload(engine::files::fullPathFor(picture));
    // Its destructor waits for the task, so a return because the window failed still lets the
    // server finish starting first.
    std::future<OwnServer> starting;
    if (settings->server.empty())
        starting = std::async(std::launch::async, startOwnServer, folder.serverFolder());
    zimo::AppDelegate app;
    auto opened = Window::open(app.getContextAttributes(), error);
    if (!opened)
        return false;
    // Declared before the host and therefore destroyed after it: the server outlasts the
    // connection made to it.
    OwnServer own;
    // With a configured address no task was started, and the check is skipped. Otherwise get()
    // waits here for the server.
    if (starting.valid() && !(own = starting.get()).running) {
        error = own.error;
        return false;
    }

    const std::string serverUrl =
        own.running ? fmt::format("ws://127.0.0.1:{}", own.running->port()) : settings->server;
    // Taken before the move below, which empties `opened`; the window itself stays where it is and
    // only changes owner.
    Window& window = *opened;
    DesktopHost host(*settings, std::move(opened));
    engine::setHost(&host);
    connect(serverUrl, host);

    const bool launched = app.onLaunch();
    if (launched)
        play(app, window, folder, options);
    else
        error = "The game could not be launched.";
    // A failed launch passes through here too, since the host is set and the connection configured
    // by then.
    shutDown();
    return launched;
}

} // namespace

bool runProgram(const Options& options, std::string& error) {
    DataFolder folder(options.dataFolder);
    const DataFolder::Claim claim = folder.claim(error);
    // If the link cannot be delivered, the next check returns false with the sentence that claim
    // left in `error`.
    if (claim == DataFolder::Claim::InUse && options.inviteLink && folder.handOver(*options.inviteLink)) {
        fmt::print("The invitation has gone to the game that is running.\n");
        return true;
    }
    if (claim != DataFolder::Claim::Granted)
        return false;
    // Only the holder of the folder gets here, so a second start does not rename the log of the
    // running game.
    keepLogIn(folder.logFile());
    return runGame(options, folder, error);
}

} // namespace host
