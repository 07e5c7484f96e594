/*
 * Checks the desktop host from its small parts up to the main loop and the messages it answers for
 * the game. The first tests call functions for locale, addresses, data folder, settings, view and
 * frame timing directly, with fixed inputs. IdleLoopTest then runs the real loop against a clock
 * that only waiting moves, so its timings are repeatable. DesktopHostTest sends bridge messages as
 * the game would and steps a frame before it looks at the replies.
 */
#include "engine/actions/Actions.h"
#include "engine/scene/Layers.h"
#include "engine/system/Application.h"
#include "engine/system/Bridge.h"
#include "host/Addresses.h"
#include "host/DataFolder.h"
#include "host/DesktopHost.h"
#include "host/FramePacer.h"
#include "host/MainLoop.h"
#include "host/Window.h"
#include "support/Harness.h"
#include "support/Process.h"
#include "ui/LanguageManager.h"

#include <filesystem>
#include <limits>
#include <set>

#include <gmock/gmock.h>

namespace host {
namespace {

using namespace std::chrono_literals;
using engine::Value;
using engine::ValueMap;
using testing::ElementsAre;
using testing::HasSubstr;

// The variables rank LANGUAGE, LC_ALL, LC_MESSAGES, LANG, and an empty one counts as not set.
TEST(LocaleTest, TheFirstVariableThatIsSetDecides) {
    // LANGUAGE may be a list, of which the first entry counts. It names no country in "hi:en_US",
    // so IN comes from LANG. Indonesian is expected under its older code, "in" instead of "id".
    const struct {
        const char *language, *all, *messages, *lang, *expected;
    } cases[] = {
        {"", "", "", "", "en/"},
        {"", "C.UTF-8", "", "", "en/"},
        {"", "", "", "pt_BR.UTF-8", "pt/BR"},
        {"", "", "de_AT@euro", "fr_FR", "de/AT"},
        {"", "ja_JP.UTF-8", "de_DE", "fr_FR", "ja/JP"},
        {"hi:en_US", "", "", "en_IN.UTF-8", "hi/IN"},
        {"id_ID", "ru_RU", "", "", "in/ID"},
    };
    for (const auto& row : cases) {
        // All four are written in each round, so neither the row before nor the environment of
        // whoever runs the tests has a say.
        setenv("LANGUAGE", row.language, 1);
        setenv("LC_ALL", row.all, 1);
        setenv("LC_MESSAGES", row.messages, 1);
        setenv("LANG", row.lang, 1);
        const Locale locale = readLocale();
        EXPECT_EQ(locale.language + '/' + locale.country, row.expected);
    }
}

TEST(AddressesTest, EachServerHasOneSpellingAndAFolderOfItsOwn) {
    // Scheme and host become lower case, the port loses its leading zero and the closing slash
    // goes.
    EXPECT_EQ(canonicalServerUrl("WS://Example.org:08460/"), "ws://example.org:8460");
    // Without a port the scheme's default is written out: 443 for wss, 80 for ws.
    EXPECT_EQ(canonicalServerUrl("wss://example.org"), "wss://example.org:443");
    EXPECT_EQ(canonicalServerUrl("ws://[::1]"), "ws://[::1]:80");
    // The ports 0 and 65536 lie just outside the valid range of 1 to 65535. An address that is
    // refused comes back empty.
    for (const char* bad : {"", "example.org:1", "http://a:1", "ws://", "ws://a:", "ws://a:0", "ws://a:65536",
                            "ws://a:1x", "ws://../..", "ws://me@a:1", "ws://a b:1", "ws://[:1"})
        EXPECT_EQ(canonicalServerUrl(bad), "") << bad;

    std::set<std::filesystem::path> folders;
    for (const char* url :
         {"", "ws://a:1", "wss://a:1", "ws://a:2", "ws://..:1", "ws://[::1]:1", "ws://local:80"}) {
        const std::filesystem::path folder = DataFolder("/data").accountFolder(url);
        // Normalising resolves any dots, so a host such as ".." would show up here if it led out
        // of the accounts folder.
        EXPECT_EQ(folder.lexically_normal().parent_path(), "/data/accounts") << url;
        // `insert` reports false for a folder that is already in the set, that is, one shared by
        // two addresses.
        EXPECT_TRUE(folders.insert(folder).second) << url;
    }
}

TEST(DataFolderTest, OneGameHoldsItAndTakesLinksFromOthers) {
    const test::TempFolder temp;
    std::string error;
    // Neither level of this path exists yet; claiming it has to work all the same.
    DataFolder second(temp / "new/zimo");
    {
        DataFolder first(temp / "new/zimo");
        ASSERT_EQ(first.claim(error), DataFolder::Claim::Granted);
        EXPECT_EQ(second.claim(error), DataFolder::Claim::InUse);
        EXPECT_EQ(first.takeLink(), std::nullopt);
        // Two links are handed over before the holder looks. Only the newer one is kept, and
        // taking it empties the place.
        EXPECT_TRUE(second.handOver("zimo://old") && second.handOver("zimo://new"));
        EXPECT_EQ(first.takeLink(), "zimo://new");
        EXPECT_EQ(first.takeLink(), std::nullopt);
    }
    // The first holder is gone with its scope, so nobody is left to take the link, and the folder
    // can be claimed again.
    EXPECT_FALSE(second.handOver("zimo://late"));
    EXPECT_EQ(second.claim(error), DataFolder::Claim::Granted);
}

TEST(SettingsFileTest, OverridesTheDefaultsAndNamesItsMistakes) {
    const test::TempFolder temp;
    const std::string file = temp / "settings.json";
    std::string error;
    // The file does not exist yet: that is no mistake and yields the defaults.
    EXPECT_EQ(readSettings(file, error).value().app.linkWebBase, "zimo://play");

    test::writeFile(file, R"({"server": "ws://a:1", "makerHost": "example.org"})");
    const Settings settings = readSettings(file, error).value();
    // Joins three settings to compare them at once. The first two come from the file; the last,
    // "zimo", is a default that the file leaves alone.
    EXPECT_EQ(settings.server + settings.app.makerHost + settings.app.storePackage,
              "ws://a:1example.orgzimo");

    // Each text has one mistake: broken JSON, reported with its line; a list instead of an object;
    // a misspelt name; a value of the wrong type.
    for (const auto& [text, complaint] : {std::pair{"{\n,}", "line 2"},
                                          {"[]", "no JSON object"},
                                          {R"({"sever": ""})", "\"sever\""},
                                          {R"({"server": 1})", "must be a text"}}) {
        test::writeFile(file, text);
        EXPECT_FALSE(readSettings(file, error));
        EXPECT_THAT(error, HasSubstr(complaint));
    }
}

TEST(WindowTest, TheViewKeepsItsShapeBetweenBars) {
    const auto fitted = [](int width, int height) {
        const engine::PixelRect view = fitView(width, height);
        return std::array{view.x, view.y, view.width, view.height};
    };
    EXPECT_THAT(fitted(576, 1024), ElementsAre(0, 0, 576, 1024));
    // The shape is 9 to 16. A height of 1080 allows a width of 607.5, cut to 607, and half of the
    // remaining 1313 gives the bar of 656.
    EXPECT_THAT(fitted(1920, 1080), ElementsAre(656, 0, 607, 1080));
    // Here the width limits: 288 * 16 / 9 = 512, which leaves (1000 - 512) / 2 = 244 above.
    EXPECT_THAT(fitted(288, 1000), ElementsAre(0, 244, 288, 512));
    // A window without an area still gets a view of one pixel, so its size is never zero.
    EXPECT_THAT(fitted(0, 0), ElementsAre(0, 0, 1, 1));
}

TEST(FramePacerTest, KeepsItsBeatAndForgetsAStall) {
    const FramePacer::Clock::time_point start;
    FramePacer pacer(start);
    // `endFrame` answers until when to wait, counted from the beat and not from the moment the
    // work ended.
    EXPECT_EQ(pacer.endFrame(start + 3ms, 0.02), start + 20ms);
    EXPECT_DOUBLE_EQ(pacer.beginFrame(start + 22ms), 0.022);
    // The frame began 2 ms late, yet the next is due at 40 ms and not at 42, so small delays do
    // not add up.
    EXPECT_EQ(pacer.endFrame(start + 25ms, 0.02), start + 40ms);

    // After a stall the step is capped, so the game does not jump ahead by an hour.
    EXPECT_EQ(pacer.beginFrame(start + 1h), FramePacer::longestFrameSeconds);
    // The beat is long overdue, so there is no wait and a new beat starts here. The missed frames
    // are not made up for.
    EXPECT_EQ(pacer.endFrame(start + 1h, 0.02), start + 1h);
    EXPECT_EQ(pacer.endFrame(start + 1h + 3ms, 0.02), start + 1h + 20ms);
}

TEST(FramePacerTest, AWaitThatWasAskedForCountsInFull) {
    const FramePacer::Clock::time_point start;
    FramePacer pacer(start);
    // The third argument is a wait in seconds, counted from the start of the frame: 3 s, not 3 s
    // and 2 ms.
    EXPECT_EQ(pacer.endFrame(start + 2ms, 0.02, 3), start + 3s);
    // The cap for stalls does not apply to time that was waited on purpose.
    EXPECT_DOUBLE_EQ(pacer.beginFrame(start + 3s), 3);
    // Busy again, it keeps a beat from there.
    EXPECT_EQ(pacer.endFrame(start + 3s + 2ms, 0.02, 0.01), start + 3s + 20ms);
    // The wait of 0.01 s was shorter than the beat of 0.02 s, so the beat decided.
    EXPECT_DOUBLE_EQ(pacer.beginFrame(start + 3s + 20ms), 0.02);

    // Input comes before the wait is over; oversleeping counts, and a stall counts for the longest frame.
    EXPECT_EQ(pacer.endFrame(start + 3s + 21ms, 0.02, 2), start + 5s + 20ms);
    // The frame before began at 3.02 s and the wait would have lasted until 5.02 s. Waking at 4.02
    // s counts the one second that really passed.
    EXPECT_DOUBLE_EQ(pacer.beginFrame(start + 4s + 20ms), 1);
    EXPECT_EQ(pacer.endFrame(start + 4s + 21ms, 0.02, 2), start + 6s + 20ms);
    // Due at 6.02 s and begun 1 ms later: 2 s of waiting and the 0.001 s overslept.
    EXPECT_DOUBLE_EQ(pacer.beginFrame(start + 6s + 21ms), 2.001);
    pacer.endFrame(start + 6s + 22ms, 0.02, 2);
    // The 2 s asked for count in full, and of the long rest only the longest frame.
    EXPECT_DOUBLE_EQ(pacer.beginFrame(start + 1h), 2 + FramePacer::longestFrameSeconds);

    // With nothing due, whatever passes counts.
    EXPECT_GT(pacer.endFrame(start + 1h, 0.02, std::numeric_limits<double>::infinity()), start + 8760h);
    // An endless wait has no due time after which a stall could begin, so the whole hour counts.
    EXPECT_DOUBLE_EQ(pacer.beginFrame(start + 2h), 3600);
}

/// The main loop over the real engine, on a stepped clock and with no input.
struct IdleLoopTest : test::EngineTest, LoopTime, LoopWindow, engine::Application {
    // The clock moves only while the loop waits, and no input comes.
    Clock::time_point now() override { return at; }
    // A time that has already passed must not turn the clock back.
    void sleepUntil(Clock::time_point then) override { at = std::max(at, then); }
    bool waitForEvent(int timeoutMs) override {
        // Uses up the whole timeout, as a real wait without any event would.
        at += std::chrono::milliseconds(timeoutMs);
        return false;
    }

    bool isMinimised() const override { return false; }
    engine::Vec2 toViewFractions(int, int) const override { return {}; }
    void present(const std::vector<engine::PixelRect>&) override { ++draws; }
    void refresh() override {}
    void raise() override {}

    engine::ContextAttributes getContextAttributes() const override { return {}; }
    bool onLaunch() override { return true; }
    void onEnterBackground() override {}
    void onEnterForeground() override {}

    double secondsNow() const { return std::chrono::duration<double>(at - start).count(); }

    /// Up to the first frame at that time or after it.
    void runUntil(double seconds) {
        // Relies on the loop waiting sooner or later, since nothing else moves the clock. A failed
        // assertion leaves only this helper, not the test that called it.
        while (secondsNow() < seconds) {
            ASSERT_TRUE(loop.runTurn());
            ++turns;
        }
    }

    const Clock::time_point start;
    Clock::time_point at = start;
    int turns = 0;
    int draws = 0;
    DataFolder folder{tempFolder / "loop"};
    // Takes the fixture itself as its clock, window and application. It comes last because it also
    // needs the folder above.
    MainLoop loop{*this, *this, folder, std::nullopt, *this};
};

TEST_F(IdleLoopTest, NoStepRunsLateWhileFramesAreSkipped) {
    std::vector<std::pair<std::string, double>> heard;
    // Makes an action that writes down its name and the time at which it ran.
    const auto note = [&](const char* what) {
        return engine::act::call([&heard, this, what] { heard.emplace_back(what, secondsNow()); });
    };
    using namespace engine;
    auto* box = show(make<LayerColor>(colors::green, Size{50, 50}));
    box->setPosition(300, 500);
    box->scheduleOnce("once", 2.5f, [&] { heard.emplace_back("once", secondsNow()); });
    box->runAction(act::forever(act::sequence({act::delay(1), note("tick")})));
    // Waits until 4 s, moves from x = 300 to 400 in half a second, and is heard at 4.5 s. This
    // move is the only thing that changes the picture after the first frame.
    box->runAction(act::sequence({act::delay(4), act::moveBy(0.5f, {100, 0}), note("moved")}));

    runUntil(3);
    // The first frame, and nothing more: the ticks change no pixel.
    EXPECT_EQ(draws, 1);
    // The first frame and the wake-ups at 1, 2, 2.5 and 3 s make five. More would mean that the
    // loop wakes with nothing due.
    EXPECT_LE(turns, 5);
    runUntil(6);
    EXPECT_EQ(box->getPosition().x, 400);
    // One draw at the start and one for each frame of the half-second move: at 60 frames a second
    // about 1 + 30. Two either way are allowed for the frames at its ends.
    EXPECT_NEAR(draws, 1 + 0.5 / engine::director().getFrameInterval(), 2);

    const std::vector<std::pair<const char*, double>> due{{"tick", 1}, {"tick", 2}, {"once", 2.5},
                                                          {"tick", 3}, {"tick", 4}, {"moved", 4.5},
                                                          {"tick", 5}, {"tick", 6}};
    // Has to stop the test on a mismatch, because the loop below indexes both lists.
    ASSERT_EQ(heard.size(), due.size());
    for (std::size_t index = 0; index < due.size(); ++index) {
        EXPECT_EQ(heard[index].first, due[index].first);
        // A wait ends on its time; the move takes whole frames.
        EXPECT_GE(heard[index].second, due[index].second - 1e-6) << heard[index].first;
        // Index 5 is "moved", the one entry that may be a frame late. The others get a
        // millisecond, the unit in which the loop's event wait is given.
        EXPECT_LE(heard[index].second,
                  due[index].second + 1e-3 + (index == 5 ? engine::director().getFrameInterval() : 0))
            << heard[index].first;
    }
}

struct DesktopHostTest : test::EngineTest {
    DesktopHost desktop{{}, nullptr};
    std::vector<Value> heard;

    // Binds the listener to the scene and keeps the parameters of each message in `heard`.
    void listenFor(std::string_view message) {
        const auto hear = [this](engine::Node*, const Value& parameters) { heard.push_back(parameters); };
        engine::bridge::addSelector("test", message, hear, scene());
    }

    // Replies reach the listeners during a frame, so one is stepped before the caller looks.
    void send(std::string_view message, const Value& parameters = {}) {
        desktop.onBridgeMessage(engine::bridge::encode(message, parameters));
        stepFrame();
    }
};

TEST_F(DesktopHostTest, AVideoCountsAsWatchedOnlyWhileOnline) {
    listenFor("rewardedCallBack");
    const std::string activity = desktop.getSettings().activityClass;
    for (const bool online : {false, true}) {
        desktop.reportConnection(online);
        EXPECT_TRUE(desktop.callStaticMethod(activity, "showInterstitial", "()V", {}));
        EXPECT_TRUE(desktop.callStaticMethod(activity, "showRewardVideo", "()V", {}));
        // The right method on another class is refused, so the class name counts too.
        EXPECT_FALSE(desktop.callStaticMethod("other/Class", "showRewardVideo", "()V", {}));
        stepFrame();
        // `heard` is not cleared between the rounds: nothing offline, then one reply online. It
        // belongs to the reward video, as the interstitial sends none.
        EXPECT_EQ(heard.size(), online ? 1u : 0u);
    }
}

TEST_F(DesktopHostTest, FacebookLoginFailsAndSaysWhy) {
    listenFor("nativeFacebookCallBack");
    send("facebookLogin");
    // Guards the access to `heard[0]` below.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NE(heard[0]["fb_login_failed"].asString(), "");
    EXPECT_TRUE(test::findText(zimo::tr("facebook_unavailable")));
}

TEST_F(DesktopHostTest, SharingCopiesTheInvitationAndOpensOnlyWebAddresses) {
    useGl(); // The clipboard comes with SDL's video.
    // Stands in for the system's opener and adds the address it is given to a file, one per line.
    test::writeFile(tempFolder / "bin/xdg-open", "#!/bin/sh\necho \"$1\" >>" + tempFolder / "opened");
    std::filesystem::permissions(tempFolder / "bin/xdg-open", std::filesystem::perms::owner_all);
    // Replaces the whole PATH, so the real opener cannot be found. The script still works, because
    // its shell has a full path and `echo` is built in.
    setenv("PATH", (tempFolder / "bin").c_str(), 1);

    // The generic way only copies the text and says so on the screen; it opens nothing.
    send("shareDynamicLinkWithRoomId", ValueMap{{"link", "Join"}, {"shareOn", "shareLinkOnGeneric"}});
    EXPECT_EQ(desktop.getClipboardText(), "Join");
    EXPECT_TRUE(test::findText(zimo::tr("invite_copied")));
    EXPECT_FALSE(desktop.openUrl("file:///etc/passwd"));

    // An accent, a line break and characters with a meaning to the shell: all must arrive as plain
    // text, with `$(x)` not executed.
    const std::string invitation = "Hé!\nzimo://p/?a=1&b=$(x)";
    send("shareDynamicLinkWithRoomId", ValueMap{{"link", invitation}, {"shareOn", "shareLinkOnWhatsApp"}});
    EXPECT_EQ(desktop.getClipboardText(), invitation);
    // The opener runs as a process of its own, so its file may appear only after `send` has
    // returned.
    ASSERT_TRUE(waitUntil([&] { return !test::readFile(tempFolder / "opened").empty(); }));
    // The é becomes its two UTF-8 bytes, %C3%A9, and the line break %0A; the final one comes from
    // `echo`. Comparing the whole file also shows that neither the refused file address nor the
    // first share reached the opener.
    EXPECT_EQ(test::readFile(tempFolder / "opened"),
              "https://wa.me/?text=H%C3%A9%21%0Azimo%3A%2F%2Fp%2F%3Fa%3D1%26b%3D%24%28x%29\n");
}

} // namespace
} // namespace host
