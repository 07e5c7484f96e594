/*
 * Starts the real program as child processes and judges it from outside: by exit status, output,
 * log, files and the pixels of its window. For the window tests the same game also runs inside the
 * test as a twin. The fixture steps that twin, GameWindow passes input on, and showsTheSame
 * compares the program's picture with the twin's. So a test first brings the twin to a state and
 * only then asks whether the window matches. Tests that run the program more than once on one
 * folder check what it leaves behind for the next run.
 */
#include "engine/core/Json.h"
#include "engine/widgets/EditBox.h"
#include "firebase/App.h"
#include "host/DataFolder.h"
#include "screens/HomeScreen.h"
#include "support/GameWindow.h"
#include "support/TestServer.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string_view>
#include <thread>

#include <gmock/gmock.h>

namespace host {
namespace {

using test::findPicture;
using test::GameWindow;
using test::Process;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

TEST(CommandLineTest, WhatCannotStartSaysWhyInOneLine) {
    // The first row gives no faulty argument, so it fails for lack of a display only if the
    // machine's own DISPLAY is out of the way.
    unsetenv("DISPLAY");
    const test::TempFolder temp;
    // A plain file stands where the row "file/data" needs a folder, so nothing can be created
    // beneath it.
    test::writeFile(temp / "file", "");
    test::writeFile(temp / "typo/settings.json", "{");
    // The test process itself holds this claim. busy has to live until the loop ends, or the row
    // "busy" would find its folder free.
    DataFolder busy(temp / "busy");
    std::string error;
    ASSERT_EQ(busy.claim(error), DataFolder::Claim::Granted);

    // Each row holds a folder below temp, the arguments, and the words the complaint must contain.
    // Those words become part of a regular expression, so a new row must escape characters such as
    // brackets or a plus sign.
    const struct {
        std::string folder;
        std::vector<std::string> arguments;
        std::string complaint;
    } cases[] = {
        {"data", {}, "no display"},
        {"data", {"--colour"}, "--colour"},
        {"data", {"nonsense"}, "no invite link"},
        {"data", {"--server", "example.org"}, "ws://HOST:PORT"},
        {"file/data", {}, "Cannot write to the data folder"},
        {"busy", {}, "Another game is running"},
        {"typo", {}, "settings.json"},
    };
    for (const auto& row : cases) {
        Process program(GameWindow::command(temp / row.folder, row.arguments));
        EXPECT_THAT(program.wait(), testing::AnyOf(1, 2)) << row.complaint;
        // MatchesRegex must match the whole output, not a part of it. As [^\n]* cannot cross a
        // line end, a second line, or anything before "zimo: ", fails the row.
        EXPECT_THAT(program.output(), testing::MatchesRegex("zimo: [^\n]*" + row.complaint + "[^\n]*\n"));
    }
}

TEST(CommandLineTest, HelpAndVersionNeedNoDisplay) {
    unsetenv("DISPLAY");
    // Only the first element spells out std::pair. The loop takes its element type from there, and
    // the braced one after it converts to the same.
    for (const auto& [option, text] : {std::pair{"--help", "--data-dir"}, {"--version", "Zimo 1."}}) {
        // Both options must end with status 0 although no display is set and the data folder is
        // given as /nowhere.
        Process program(GameWindow::command("/nowhere", {option}));
        EXPECT_EQ(program.wait(), 0);
        EXPECT_THAT(program.output(), HasSubstr(text));
    }
}

struct ProgramTest : test::GameTest {
    test::VirtualDisplay display;
    // The base class is complete before this initialiser runs, so tempFolder can be read here.
    std::string folder = tempFolder / "program";

    // Steps only the game inside the test. The program runs at its own pace, so callers follow
    // this with showsTheSame, joined by && to keep that order.
    bool twinReachesMenu() {
        return stepUntil([] { return test::find<zimo::HomeScreen>(); });
    }

    /// Runs the program until it has a profile for that server, and returns that.
    std::string profileOn(const std::string& serverUrl) {
        // DataFolder serves only to work out the path here. It does not claim the folder, which
        // the program is about to use.
        const std::string file = DataFolder(folder).accountFolder(serverUrl) + "/preferences.json";
        const auto profile = [&] {
            // Text that does not parse is replaced by the number 0, so that the lookup still has a
            // value to work on.
            return engine::parseJson(test::readFile(file)).value_or(0)["user_data"].asString();
        };
        GameWindow window(display, *this, GameWindow::command(folder, {"--server", serverUrl}));
        // The guest button is looked up in the twin's scene. The caller must have brought the twin
        // to that button before calling this.
        EXPECT_TRUE(window.showsTheSame(findPicture("guest.png")));
        // Status 0 means that the program took the signal as a request to leave and ended in
        // order. The profile is read after that, when nothing writes the file any more.
        EXPECT_EQ(window.program.end(SIGTERM), 0) << window.program.output();
        return profile();
    }
};

TEST_F(ProgramTest, WithoutItsServerItOpensTheMenuAndAnswersMouseAndKeyboard) {
    launchOffline();
    GameWindow window(display, *this, GameWindow::command(folder, {"--server", "ws://127.0.0.1:1"}));
    ASSERT_TRUE(twinReachesMenu() && window.showsTheSame());

    window.pressEscape(); // Closes the daily reward.
    window.widen(680);
    ASSERT_TRUE(window.showsTheSame());
    window.click(findPicture("local.png"));
    ASSERT_TRUE(window.showsTheSame());

    // The pointer is to the twin's second edit box and tells the window helper where to click and
    // compare. With fewer than two boxes, at() throws instead of reading past the end.
    auto* name = test::findAll<engine::EditBox>().at(1);
    window.click(name);
    ASSERT_TRUE(window.showsTheSame(name)) << "The caret shows.";
    window.type(" & Zoe");
    window.pressEnter();
    // This reads the twin's text, so it shows that the typing reached the twin. The comparison
    // after it shows that the program drew the same.
    EXPECT_THAT(name->getText(), HasSubstr(" & Zoe"));
    EXPECT_TRUE(window.showsTheSame(name));

    // With --sync, xdotool waits until the window is really gone or back before the next step, so
    // the focus does not go to a window that is not mapped yet. Having been unmapped, the window
    // must be drawn again in full.
    display.xdotool(
        {"windowunmap", "--sync", window.id, "windowmap", "--sync", window.id, "windowfocus", window.id});
    ASSERT_TRUE(window.showsTheSame());
    window.pressEscape();
    EXPECT_TRUE(twinReachesMenu() && window.showsTheSame());
    EXPECT_EQ(window.program.end(SIGTERM), 0) << window.program.output();
}

// The daily reward's tile pulses, so that each frame shows only the boxes that changed. Where a window
// lay over the game's, the game's shows what that one left until the game shows its whole frame again.
TEST_F(ProgramTest, AWindowUncoveredWhileADialogPulsesShowsTheWholeFrame) {
    launchOffline();
    GameWindow window(display, *this, GameWindow::command(folder, {"--server", "ws://127.0.0.1:1"}));
    ASSERT_TRUE(twinReachesMenu() && window.showsTheSame());
    {
        // Another player's game, on a data folder of its own, opens a window of the same size on top.
        const test::TempFolder otherPlayer;
        Process cover(GameWindow::command(otherPlayer.path()));
        // Taken straight after the second process starts, as the picture to compare with while
        // waiting for its window to show.
        const engine::Image covered = display.pixels();
        const auto centre = [](const engine::Image& screen) {
            return screen.at(screen.width / 2, screen.height / 2);
        };
        // One pixel is enough to tell that the other game has drawn: on a screen of 800 by 600 it
        // is the one at 400, 300.
        ASSERT_TRUE(test::eventually([&] { return centre(display.pixels()) != centre(covered); }));
        // The covering program must be gone before the comparison below, which looks at what it
        // leaves on the first game's window.
        cover.end(SIGTERM);
    }
    EXPECT_TRUE(window.showsTheSame());
    EXPECT_EQ(window.program.end(SIGTERM), 0) << window.program.output();
}

/// The threads of a process whose names begin so.
int threadsNamed(pid_t process, std::string_view prefix) {
    // Linux keeps a folder for each thread under /proc/PID/task, with the thread's name in comm. A
    // name such as "llvmpipe-0" counts for the prefix "llvmpipe-". The kernel cuts names to 15
    // characters, so a longer prefix would find nothing.
    int count = 0;
    for (const auto& thread :
         std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/task"))
        count += test::readFile(thread.path() / "comm").starts_with(prefix);
    return count;
}

TEST_F(ProgramTest, TheSoftwareRendererRunsAFewThreadsUnlessTheUserSaysOtherwise) {
    // One thread for each processor, but six at most: 4 processors give 4, and 16 give 6.
    const int few = std::min(6, static_cast<int>(std::thread::hardware_concurrency()));
    for (const auto& [setting, threads] : {std::pair{"", few}, {"LP_NUM_THREADS=2", 2}}) {
        SCOPED_TRACE(setting);
        const test::TempFolder player;
        std::vector<std::string> command = GameWindow::command(player.path());
        if (*setting)
            command.insert(command.begin() + 1, setting);
        Process program(command);
        // Threads are counted only once a picture is on the screen, because by then the renderer
        // must have started them.
        ASSERT_TRUE(test::eventually([&] { return display.isCentreLit(); })) << program.output();
        EXPECT_EQ(threadsNamed(program.pid(), "llvmpipe-"), threads);
        EXPECT_EQ(program.end(SIGTERM), 0) << program.output();
        // The display is shared by both rounds. Without this wait, the next round could take the
        // old picture for its own and count threads too early.
        ASSERT_TRUE(test::eventually([&] { return !display.isCentreLit(); }));
    }
}

TEST_F(ProgramTest, EachServerKeepsItsOwnAccount) {
    launchOnline();
    // profileOn compares the program with the twin's guest button, so the twin has to stand there
    // before the first call.
    ASSERT_TRUE(stepUntil([] { return findPicture("guest.png"); }));
    step(2);

    const std::string own = profileOn("");
    EXPECT_NE(own, "");
    EXPECT_THAT(profileOn(server().url()), testing::Not(testing::AnyOf("", own)));
    // The first server comes round again after a run on another one. Getting the same profile
    // shows that the run between did not overwrite it.
    EXPECT_EQ(profileOn(""), own);
}

TEST_F(ProgramTest, TheLogKeepsTwoRunsAndTheTerminalHearsOnlyWarnings) {
    const std::string server = "ws://127.0.0.1:1";
    const std::string log = DataFolder(folder).logFile();
    // ALSA, which finds no settings, complains at each look for a sound device.
    std::vector<std::string> command = GameWindow::command(folder, {"--server", server});
    // Replaces only a word that equals the whole text, and would leave the command as it is if
    // there were none.
    std::ranges::replace(command, std::string("SDL_AUDIODRIVER=dummy"), std::string("SDL_AUDIODRIVER=alsa"));
    // Goes right behind the first word of the command, ahead of the program's own arguments, since
    // it is a NAME=value setting like the one replaced above.
    command.insert(command.begin() + 1, "ALSA_CONFIG_PATH=/nowhere");
    const auto run = [&] {
        // The second run finds a log that already contains the awaited line. Asking for a change
        // as well keeps it from being satisfied by what the first run wrote.
        const std::string before = test::readFile(log);
        Process program(command);
        EXPECT_TRUE(test::eventually([&] {
            const std::string now = test::readFile(log);
            return now != before && now.find("languageCode = en") != std::string::npos;
        }));
        EXPECT_EQ(program.end(SIGTERM), 0);
        return program.output();
    };
    const std::string silent = "No sound device, so the game is silent: [^\n]*\n";
    // The whole output must be this one line, so ALSA's own complaints may not reach the terminal.
    // They are looked for in the log further down.
    EXPECT_THAT(run(), testing::MatchesRegex(silent));
    // Spoils the preferences between the runs, in the account folder of the same server, so that
    // only the second run has reason to complain about them.
    test::writeFile(DataFolder(folder).accountFolder(server) + "/preferences.json", "{");
    EXPECT_THAT(run(), testing::MatchesRegex("The preferences are unreadable [^\n]*\n" + silent));

    EXPECT_THAT(test::readFile(log), AllOf(HasSubstr("The preferences are unreadable"), HasSubstr("Bridge: "),
                                           HasSubstr("ALSA: Cannot access file /nowhere")));
    // The first run's log has moved to the name ending in .1. Its preferences were still readable,
    // so the complaint must be missing there.
    EXPECT_THAT(test::readFile(log + ".1"), AllOf(Not(HasSubstr("unreadable")), HasSubstr("Bridge: ")));
}

TEST_F(ProgramTest, AnInvitationWaitsForTheMenuOrGoesToTheRunningGame) {
    const auto link = [](const std::string& room) { return "zimo://play/?roomId=" + room + "&betRoomId=1"; };
    // Opens the link in the twin, then compares the window at the label that ends with the room's
    // number. The program has to get the same link by another way, here its command line.
    const auto showsInvitation = [&](GameWindow& window, const std::string& room) {
        firebase::App::GetInstance()->OpenLink(link(room));
        step(2);
        const auto namesRoom = [&](engine::Label* label) { return label->getString().ends_with(room); };
        return window.showsTheSame(test::findIf<engine::Label>(namesRoom));
    };
    launchOffline();
    GameWindow window(display, *this,
                      GameWindow::command(folder, {"--server", "ws://127.0.0.1:1", link("1234")}));
    ASSERT_TRUE(twinReachesMenu() && showsInvitation(window, "1234"));

    // A second process on a folder in use ends with a complaint in the first test. Given a link,
    // it must instead pass it to the running game and return 0. Neither room number ends with the
    // other, so the old invitation cannot pass for the new one.
    EXPECT_EQ(Process(GameWindow::command(folder, {link("987654")})).wait(), 0);
    EXPECT_TRUE(showsInvitation(window, "987654"));
}

} // namespace
} // namespace host
