// Plays a script against the real game, which starts on its menu. Each line is a word, a blank and the rest:
//
//   search N, create N     asks for a quick match, or opens a room, of N seats
//   join N                 joins the room of N seats that somebody else has opened
//   answer                 the server makes the match that was asked for
//   PATH VALUE             changes a node: JSON, or else plain text. A path starts with ps (the answer),
//                          G (the match), R (the room), Q (the queue), S, U, Rm or Cnf
//   move TEXT, roll FACE   the next move or the present roll arrives
//   link URL               an invite link is opened
//   wait N                 the changes so far reach the device together, and N seconds pass
//   play N                 the same, while the player taps the die and the tokens
//   tap PICTURE, back      the player's other input
//   card                   the player taps an avatar, which on the menu opens the statistics
//   away                   the app is minimised and restored
//
// The server's rules have no say in the changes: they are what a hostile server or peer could send.
// The game must not crash, and must have a way back to its menu afterwards.

#include "backend/FireBaseAuth.h"
#include "backend/FireBaseDB.h"
#include "engine/core/RandomEngine.h"
#include "firebase/App.h"
#include "game/GameHandler.h"
#include "game/rules/Seats.h"
#include "game/scene/GameScreen.h"
#include "online/RealTimeMultiplayer.h"
#include "screens/HomeScreen.h"
#include "server/data/Economy.h"
#include "server/matches/NewMatch.h"
#include "support/GameHarness.h"
#include "support/Onlooker.h"
#include "support/TapPlayer.h"
#include "support/TestServer.h"
#include "support/WayBack.h"
#include "ui/CustomImageDownloader.h"
#include "ui/Storage.h"
#include "ui/StringUtil.h"
#include "ui/Utility.h"
#include "wire/Json.h"

#include <algorithm>

#include <fmt/core.h>

namespace {

using namespace zimo;
using server::Db;
using Json = wire::Value;

constexpr auto matchKey = "match", otherRoomId = "12345678";
constexpr int longestWaitSeconds = 40;

class Device : test::GameHarness {
public:
    Device() {
        frameSeconds = 1;
        launchOnline();
        expectWayBack();
        uid = FireBaseAuth::getInstance()->getCurrentUserId();
        for (const char* name : {"S", "U", "Rm", "Cnf", "ps", "G", "R", "Q"})
            firstValues[name] = valueOf(name);
    }

    void run(std::string_view script) {
        startAfresh();
        for (const std::string& line : StringUtil::splitString(std::string(script), "\n")) {
            const std::size_t blank = std::min(line.find(' '), line.size());
            perform(line.substr(0, blank), line.substr(std::min(blank + 1, line.size())));
        }
        pass(1);
        expectWayBack();
    }

private:
    void startAfresh() {
        seedRandom(1);
        player = test::TapPlayer();
        forgetRecords();
        changes = firstValues;
        deliver();
        roomId = otherRoomId;
    }

    /// These nodes are read only while the device has no copy of them.
    void reloadSettings() {
        stepFrame();
        Storage::setUserStats(nullptr);
        FireBaseDB::getInstance()->fetchUserStats();
        FireBaseDB::getInstance()->getConfig({});
        stepFrame();
    }

    void perform(const std::string& word, const std::string& rest) {
        const int number = std::clamp(StringUtil::toInt(rest), 0, longestWaitSeconds);
        if (word == "search" || word == "create" || word == "join") {
            enterGame(word, std::clamp(number, 2, maxSeats));
        } else if (word == "answer") {
            answer();
        } else if (word == "move") {
            change("G/M/c", static_cast<std::uint64_t>(valueOf("G")["M"]["c"].asInt()) + 1);
            change("G/M/t", wire::serverTimestamp());
            change("G/M/m", rest);
        } else if (word == "roll") {
            change("G/D", fmt::format("{}~{}", rest, valueOf("G")["M"]["c"].asInt()));
        } else if (word == "link") {
            firebase::App::GetInstance()->OpenLink(rest);
        } else if (word == "wait" || word == "play") {
            pass(number, word == "play");
        } else if (word == "tap") {
            if (const Node* picture = test::findPicture(rest))
                tap(picture->getWorldBoundingBox().centre());
        } else if (word == "card") {
            if (const Node* avatar = test::find<CustomImageDownloader>())
                tap(avatar->getWorldBoundingBox().centre());
        } else if (word == "back") {
            pressBack();
        } else if (word == "away") {
            enterBackground();
            deliver();
            enterForeground();
        } else {
            change(word, wire::parseJson(rest).value_or(rest));
        }
    }

    /// As the menu does it.
    void enterGame(const std::string& way, int seats) {
        if (test::runningGame())
            return;
        seatCount = seats;
        inRoom = way != "search";
        if (way == "join")
            change("R", Json::Map{{"s", 0}, {"c", "rival"}, {"n", seats}, {"b", 1}, {"p1", "rival"}});
        deliver();
        GameHandler::getInstance()->setGameMode(inRoom ? PRIVATE_ROOM_MODE : MULTIPLAYER_MODE);
        auto* game = make<GameScreen>();
        Utility::addLayerOnRunningScene(game);
        game->initMultiplayerGame(
            {{startKeys::lobbyName, seats > 2 ? lobby4 : lobby2},
             {startKeys::playerCount, std::to_string(seats)},
             {startKeys::betRoomId, 1},
             {startKeys::roomId, otherRoomId},
             {startKeys::challengeMode, inRoom},
             {startKeys::challengeAction, way == "join" ? joinRoomAction : createRoomAction}});
        pass(2);
        if (const GameScreen* entered = test::runningGame(); entered && way == "create")
            roomId = entered->getMatchClient()->getRoomId();
    }

    /// The user has the first seat and a silent rival the second. The device plays any others.
    void answer() {
        server::Databases scratch;
        server::fillDefaultSettings(scratch);
        const server::NewMatch match{
            inRoom ? Db::Lobby : Db::Main,
            1,
            seatCount,
            {{uid, "Ann", "1", "GB", Storage::getLastRequestId()}, {"rival", "Bo", "2", "SE"}}};
        for (const server::Entrant& person : match.people)
            scratch.put(server::statsOf(person.uid), {"c"}, 5000);
        change("G", scratch.get(server::openMatch(scratch, match, server().nowMs())));
        change("ps", scratch.get({Db::Lobby, "ps", uid}));
        change("ps/id", matchKey);
    }

    /// The path is empty for a name that is none of the script's.
    std::pair<Db, std::string> placeOf(const std::string& name) const {
        if (name == "S" || name == "U")
            return {Db::Main, name + "/" + uid};
        if (name == "Rm" || name == "Cnf")
            return {Db::Main, name};
        if (name == "G")
            return {inRoom ? Db::Lobby : Db::Main, std::string("G/") + matchKey};
        return {Db::Lobby, name == "ps"  ? "ps/" + uid
                           : name == "R" ? "R/" + roomId
                           : name == "Q" ? "M_4_1"
                                         : ""};
    }

    Json valueOf(const std::string& name) {
        const auto [db, path] = placeOf(name);
        return changes.contains(name) ? changes[name] : server().read(db, path);
    }

    void change(const std::string& pathText, const Json& value) {
        const auto path = wire::parsePath(pathText);
        if (!path || path->empty() || placeOf(path->front()).second.empty() ||
            !wire::isStorable(value, path->size() + 1))
            return;
        Json changed = valueOf(path->front()).with(wire::PathView(*path).subspan(1), value);
        changes[path->front()] = std::move(changed);
    }

    void deliver() {
        const bool settingsChange =
            changes.contains("Rm") || changes.contains("Cnf") || changes.contains("S");
        // By name, so the match is there before the answer that leads to it.
        for (const auto& [name, value] : std::exchange(changes, {}))
            server().seed(placeOf(name).first, placeOf(name).second, value);
        if (settingsChange)
            reloadSettings();
    }

    void pass(int seconds, bool playing = false) {
        deliver();
        for (int frame = 0; frame <= seconds; ++frame) {
            playing ? player.play(*this) : stepFrame();
            onlooker.look();
        }
    }

    void expectWayBack() {
        if (test::returnToMenu(*this))
            return;
        fmt::print(stderr, "No way on from {}\n", testing::PrintToString(test::shownTexts()));
        std::abort();
    }

    std::string uid, roomId = otherRoomId;
    int seatCount = 2;
    bool inRoom = false;
    test::TapPlayer player;
    test::Onlooker onlooker;
    Json::Map firstValues;
    /// The whole nodes that the next delivery writes, by name.
    Json::Map changes;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    // The game's services are process-wide, so all scripts share one device.
    static Device device;
    device.run({reinterpret_cast<const char*>(bytes), size});
    return 0;
}
