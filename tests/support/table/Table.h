#pragma once

#include "support/TestServer.h"
#include "support/table/MatchAudit.h"

#include <deque>
#include <functional>

namespace test {

/// Real games in processes of their own and one real server, on one stepped clock. Devices take their
/// frames in turn, so a seed replays a run exactly. Every match is audited after every step.
class Table {
public:
    /// What a new account has, and the fee of the bet room that the menu offers first.
    static constexpr std::int64_t startingCoins = 5000, entryFee = 1000;

    /// The prize of a place in that match as it stands: a seat that left wins nothing, and the first
    /// place takes its share.
    static std::int64_t prizeOf(int place, const MatchAudit& match);

    /// Every device is signed in as a guest and shows the bare menu.
    explicit Table(int deviceCount, std::uint32_t seed = 1);

    std::deque<Device> devices;
    Device& operator[](int index) { return devices[index]; }

    // Time. All stepping stops once the test has failed.

    /// A second is long enough for every animation of a turn, and so makes a match quick.
    int frameMs = 1000;
    /// The devices take each frame at once, so that their requests race. A seed no longer replays the run.
    bool racing = false;
    std::int64_t nowMs() const { return server.nowMs(); }
    void step(int frames = 1);
    /// Until a button that was just tapped has answered.
    void awaitButton();
    /// False when the condition has not come true within that much stepped time.
    [[nodiscard]] bool stepUntil(const std::function<bool()>& condition, int limitSeconds = 60);

    // The server.

    TestServer server;
    void stopServer();
    void startServer();
    bool isServerUp() const { return serverIsUp; }
    /// When it was last started again; 0 if never.
    std::int64_t serverStartedMs() const { return lastStartMs; }
    /// Hears, after each step, of what the server has stored in it.
    std::function<void(const server::Change&)> onChange;
    /// The wallet and statistics that the server holds for the device's user.
    wire::Value statsOf(Device& device);

    // Ways through the menus. `who` are indexes of devices.

    /// From the splash screen.
    void enterMenu(const std::vector<int>& who);
    /// Those that the menu opens by itself.
    void closePopUps(const std::vector<int>& who);
    /// They all ask for a match in the same frame, in this order.
    void search(const std::vector<int>& who, int seatCount);
    /// Returns the room's id, once its dialog shows.
    std::string createRoom(int who, int seatCount);
    /// They type the id, and tap the join button in the same frame.
    void joinRoom(const std::vector<int>& who, const std::string& roomId);
    /// Through the exit dialog.
    void leave(int who);
    /// Only the last tap of that.
    void confirmExit(int who);
    std::vector<int> everybody() const;

    // The match.

    /// That of the newest match.
    MatchAudit audit;
    /// Null for a key that names no match.
    MatchAudit* auditOf(const std::string& matchKey);
    /// Until the devices show the board of a match.
    [[nodiscard]] bool awaitStart(const std::vector<int>& who);
    [[nodiscard]] bool playMoves(int count);
    /// Until the match is over, and the devices show its result.
    [[nodiscard]] bool playToEnd(const std::vector<int>& who);
    /// Checks the ranking that the device shows, and returns its user's place.
    int expectRanking(int who, const MatchAudit& match);
    /// The same, and that the device's first match was paid and counted once.
    void expectSettled(int who);

private:
    void auditMatches();
    void chooseSeatsAndPlay(const std::vector<int>& who, int seatCount);
    void tapAll(const std::vector<int>& who, void (Device::*tap)(const std::string&),
                const std::string& target);

    bool serverIsUp = true;
    std::int64_t lastStartMs = 0;
    std::map<std::string, MatchAudit> earlierAudits;
};

} // namespace test
