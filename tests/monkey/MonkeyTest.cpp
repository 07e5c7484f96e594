// A random tapper over all screens. The game must not crash or stall, and must always have a way back.
// scripts/monkey makes long runs of it, through $ZIMO_MONKEY_SEED and $ZIMO_MONKEY_TAPS.

#include "backend/FireBaseAuth.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/RandomEngine.h"
#include "engine/widgets/EditBox.h"
#include "firebase/App.h"
#include "game/scene/GameScreen.h"
#include "online/RealTimeMultiplayer.h"
#include "support/GameHarness.h"
#include "support/Onlooker.h"
#include "support/Rival.h"
#include "support/TapPlayer.h"
#include "support/WayBack.h"
#include "ui/CustomLayerColor.h"

#include <algorithm>
#include <deque>
#include <map>
#include <numeric>

#include <cxxabi.h>
#include <fmt/core.h>

namespace test {
namespace {

using namespace zimo;

// Text that is not a number gives 0, as atoi does, and not the fallback.
int numberFromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : fallback;
}

// act() draws one habit, performs it and notes where it led; after a spree of them checkWayBack()
// has to reach the menu. The monkey's choices, its player and seedRandom() all start from one
// seed, so a failing run can be tried again.
class Monkey : public GameTest {
protected:
    Monkey() {
        seedRandom(seed);
        launchOnline();
        for (const char* name : {"Maya", "Kenji", "Amara"})
            rivals.emplace_back(server(), Rival::Profile{name, "4", "BR"});
    }

    /// One thing that a player, a rival or the network might do.
    void act();
    void checkWayBack();
    void printVisits() const;

    // The limit must be above 0, for the remainder is taken by it. The result is 0 to limit - 1.
    int below(int limit) { return static_cast<int>(random() % limit); }

    // Must stay declared before random and player, which are initialised from it.
    const int seed = numberFromEnvironment("ZIMO_MONKEY_SEED", 1);
    /// Taps and back keys so far.
    int taps = 0;

private:
    struct Habit {
        const char* name;
        int weight;
        void (Monkey::*perform)();
    };

    template <class Range>
    auto& oneOf(Range& range) {
        return range[below(static_cast<int>(std::size(range)))];
    }
    Vec2 anywhere() { return director().getVisibleRect().at(below(1000) / 1000.f, below(1000) / 1000.f); }
    Node* topLayer() const { return find<CustomLayerColor>(scene()); }
    static bool isInMatch() {
        return runningGame() && !runningGame()->getMatchClient()->getMatchKey().empty();
    }
    Vec2 someWidget();
    void countedTap(Vec2 point);
    void countVisit();

    void tapWidget() { countedTap(someWidget()); }
    void tapAnywhere() { countedTap(anywhere()); }
    void tapInHaste();
    void playAWhile();
    void pressBackKey();
    void hold() { longPress(below(2) ? anywhere() : someWidget(), 1.2); }
    void dragAround() { drag(someWidget(), anywhere(), 3 * frameSeconds); }
    void scroll() { turnWheel(someWidget(), static_cast<float>(below(41) - 20)); }
    void typeSomething();
    void idle();
    void minimise();
    void changeNetwork();
    void getRicherOrPoorer();
    void followInvitation();
    void letRivalsJoin();
    void letRivalAct();

    std::mt19937 random{static_cast<unsigned>(seed)};
    TapPlayer player{static_cast<unsigned>(seed)};
    Onlooker onlooker;
    std::deque<Rival> rivals;
    /// The last room that a rival opened.
    int rivalsRoom = 100'000;
    bool outage = false;
    std::map<std::string, int> visits;
};

void Monkey::act() {
    static constexpr Habit habits[] = {
        {"widget", 440, &Monkey::tapWidget},       {"anywhere", 110, &Monkey::tapAnywhere},
        {"haste", 100, &Monkey::tapInHaste},       {"play", 50, &Monkey::playAWhile},
        {"back", 70, &Monkey::pressBackKey},       {"hold", 15, &Monkey::hold},
        {"drag", 30, &Monkey::dragAround},         {"scroll", 10, &Monkey::scroll},
        {"type", 50, &Monkey::typeSomething},      {"idle", 20, &Monkey::idle},
        {"minimise", 20, &Monkey::minimise},       {"network", 25, &Monkey::changeNetwork},
        {"wallet", 5, &Monkey::getRicherOrPoorer}, {"invitation", 5, &Monkey::followInvitation},
        {"join", 50, &Monkey::letRivalsJoin},      {"rival", 20, &Monkey::letRivalAct},
    };
    const Habit* habit = habits;
    // The weights add up to 1020, so a widget tap has a chance of 440 in 1020. A draw of 560 loses
    // 440 and then 110, and the 10 left is below 100: haste. As the draw is below the sum, the
    // loop stops before the end of the table.
    int draw =
        below(std::transform_reduce(habit, std::end(habits), 0, std::plus(), std::mem_fn(&Habit::weight)));
    for (; draw >= habit->weight; ++habit)
        draw -= habit->weight;

    // Short frames catch animations half-way, and long ones bring many timers into one frame.
    constexpr double frameLengths[] = {1.0 / 60, 0.05, 0.1, 0.1, 0.25, 0.25};
    frameSeconds = oneOf(frameLengths);
    // What is on its way arrives first, and so does not race with the rivals or an outage.
    settle();
    // Logged before the habit is performed, so that after a crash the log names what led to it.
    log("monkey: %s after tap %d", habit->name, taps);
    (this->*habit->perform)();
    for (int frames = below(4); frames > 0; --frames)
        stepFrame();
    onlooker.look();
    countVisit();
}

/// Mostly one of the topmost layer, and sometimes one that it covers.
Vec2 Monkey::someWidget() {
    std::vector<Vec2> centres;
    // One time in eight the search is not limited to the top layer. Widgets that take no touch, or
    // whose centre is off the screen, are passed over.
    for (const Widget* widget : findAll<Widget>(below(8) ? topLayer() : nullptr))
        if (const Vec2 centre = widget->getWorldBoundingBox().centre();
            widget->isTouchEnabled() && director().getVisibleRect().contains(centre))
            centres.push_back(centre);
    return centres.empty() ? anywhere() : oneOf(centres);
}

void Monkey::countedTap(Vec2 point) {
    ++taps;
    log("monkey: tap at %.0f, %.0f", point.x, point.y);
    tap(point);
}

/// The later taps land before the first has had its effect.
void Monkey::tapInHaste() {
    frameSeconds = 0.01;
    const Vec2 first = someWidget();
    countedTap(first);
    if (below(4) == 0)
        return pressBackKey();
    countedTap(below(2) ? first : someWidget());
}

/// Whatever was done to a game, it goes on for a player who attends to it.
void Monkey::playAWhile() {
    constexpr std::int64_t slowestMoveMs = 100'000;
    // An online match cannot go on in an outage, and a game under another layer is not being
    // attended to, so neither counts as standing still.
    const auto canPlay = [this] {
        const GameScreen* game = runningGame();
        return game && topLayer() == game && game->getMoves() && !(outage && isInMatch());
    };
    const auto position = [] {
        return std::pair(runningGame()->getMoves()->getU(), recordedCells(*runningGame()));
    };
    frameSeconds = 0.5;
    // Now and then for long enough to end a game.
    for (int moves = below(25) ? 3 : 500; moves > 0 && canPlay(); --moves) {
        const auto before = position();
        const std::int64_t deadline = currentTimeMs() + slowestMoveMs;
        // canPlay() has to come first in the condition: a move may end the game, and position()
        // would then have none to read.
        while (canPlay() && position() == before) {
            ASSERT_LT(currentTimeMs(), deadline)
                << "The game stands still at " << runningGame()->getMoves()->toJson();
            player.play(*this);
        }
    }
}

void Monkey::pressBackKey() {
    ++taps;
    pressBack();
}

void Monkey::typeSomething() {
    // Among them are text beyond ASCII, the ### that separates move records, format specifiers,
    // bytes that are not valid UTF-8, a line break, a very long text and the number of a rival's
    // room.
    const std::string texts[] = {"7",
                                 " ",
                                 "Zoë",
                                 "مرحبا",
                                 "🎲👩‍👩‍👧",
                                 "~###,%s%n{}",
                                 "\xff\xc3",
                                 "two\nlines",
                                 std::string(300, 'W'),
                                 std::to_string(rivalsRoom)};
    constexpr EditKey keys[] = {EditKey::Left,      EditKey::Right,  EditKey::Home,  EditKey::End,
                                EditKey::Backspace, EditKey::Delete, EditKey::Enter, EditKey::Paste};
    if (const Node* box = find<EditBox>(topLayer()); box && !host.textInputActive)
        countedTap(box->getWorldBoundingBox().centre());
    // Set before the keys are pressed, as Paste may be one of them.
    host.clipboard = oneOf(texts);
    type(oneOf(texts));
    for (int count = below(5); count > 0; --count)
        press(oneOf(keys));
}

void Monkey::idle() {
    frameSeconds = 1;
    step(below(40));
}

void Monkey::minimise() {
    constexpr std::int64_t absencesMs[] = {0, 500, 20'000, 45'000, 700'000, 90'000'000};
    enterBackground();
    // The clock jumps while the game is in the background, by up to 25 hours, so whatever was due
    // in that time is overdue on the return.
    setTimeMs(currentTimeMs() + oneOf(absencesMs));
    stepFrame();
    enterForeground();
}

void Monkey::changeNetwork() {
    // Each call draws afresh, so an outage lasts until a later call draws anything but 0.
    outage = below(4) == 0;
    setOutage(outage);
}

void Monkey::getRicherOrPoorer() {
    constexpr int purses[] = {0, 1000, 50'000, 50'000, 2'000'000'000};
    if (const std::string uid = FireBaseAuth::getInstance()->getCurrentUserId(); !uid.empty())
        server().seed(server::Db::Main, "S/" + uid + "/c", oneOf(purses));
}

void Monkey::followInvitation() {
    // Counted up first, so that each invitation names a new room. The rival opens it before the
    // link is followed.
    const std::string roomId = std::to_string(++rivalsRoom);
    rivals[0].openRoom(roomId, 2 + below(3));
    firebase::App::GetInstance()->OpenLink("zimo://play/?roomId=" + roomId + "&betRoomId=1");
}

void Monkey::letRivalsJoin() {
    // Rivals are sent only while a game waits to begin: without one there is nothing to join, and
    // once it has moves it is under way.
    const GameScreen* game = runningGame();
    if (!game || game->getMoves())
        return;
    const RealTimeMultiplayer& client = *game->getMatchClient();
    const int seatCount = client.getPlayerCount();
    // Each further seat is tried with a chance of 7 in 8, and the first miss ends the loop, so a
    // game may stay short of players.
    for (int index = 1; index < seatCount && below(8); ++index) {
        Rival& rival = rivals[index % rivals.size()];
        client.getRoomId().empty() ? rival.search(seatCount) : rival.joinRoom(client.getRoomId());
    }
    rivals[0].startRoom(std::to_string(rivalsRoom));
}

void Monkey::letRivalAct() {
    Rival& rival = oneOf(rivals);
    below(2) ? rival.chat(std::to_string(below(45))) : rival.leave();
}

void Monkey::checkWayBack() {
    frameSeconds = 0.2;
    log("monkey: back to the menu");
    ASSERT_TRUE(returnToMenu(*this)) << "No way on from " << testing::PrintToString(shownTexts());
    ASSERT_FALSE(logged("Missing ") || logged("not found") || logged("NO key found"));
    forgetRecords();
}

void Monkey::countVisit() {
    const Node* layer = topLayer();
    // Local games and online matches both run in a GameScreen, so the type name alone would not
    // tell them apart.
    ++visits[layer == runningGame() && isInMatch() ? "online match"
             : layer                               ? typeid(*layer).name()
                                                   : "nothing"];
}

void Monkey::printVisits() const {
    for (const auto& [mangled, count] : visits) {
        // The plain names from countVisit() are not mangled, so this gives null for them and they
        // are printed as they stand. The buffer belongs to the caller, and free() accepts null.
        char* name = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, nullptr);
        fmt::print("{:7} on {}\n", count, name ? name : mangled);
        std::free(name);
    }
}

TEST_F(Monkey, FindsNoCrashAndNoDeadEnd) {
    constexpr int longestSpree = 300;
    const int tapsWanted = numberFromEnvironment("ZIMO_MONKEY_TAPS", 1000);
    // The taps are compared only between sprees, so a run may go past the number wanted. A spree
    // has 1 to 300 actions, and some, such as idling, add no tap.
    while (taps < tapsWanted && !HasFailure()) {
        for (int actions = 1 + below(longestSpree); actions > 0 && !HasFailure(); --actions)
            act();
        checkWayBack();
    }
    // Reached after a failure too, since an assertion in checkWayBack() returns from that method
    // alone. The seed is then printed for the next run.
    printVisits();
    fmt::print("Seed {}: {} taps and back keys.\n", seed, taps);
}

} // namespace
} // namespace test
