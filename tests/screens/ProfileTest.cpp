/*
 * Drives the profile editor, its avatar and country pickers, the player's card and the settings
 * popup by simulated taps, and checks the outcome on screen, in Storage and on the test server.
 * The steps live in Device, which the fixture inherits and which the restart test builds by hand,
 * twice on one folder. Its helpers depend on the screen that is open: openEditor starts from the
 * bare menu, and expectEditedProfileOnMenuAndCard leaves the card open, so the caller must go
 * back. The rule for names is also tested alone, through nameToSave.
 */
#include "engine/widgets/ListView.h"
#include "screens/MenuDevice.h"
#include "screens/profile/EditProfile.h"
#include "screens/profile/ProfileName.h"
#include "screens/profile/SelectAvatar.h"
#include "screens/profile/SelectCountry.h"
#include "screens/profile/StatsScreen.h"
#include "screens/rewards/DailyReward.h"
#include "screens/settings/Setting.h"
#include "ui/CustomImageDownloader.h"
#include "ui/GenericPopUp.h"
#include "ui/Storage.h"
#include "ui/Toast.h"

#include <gmock/gmock.h>

namespace zimo {
namespace {

using namespace test;
using testing::ElementsAre;

struct Device : MenuDevice {
    using MenuDevice::MenuDevice;

    void openCard() { choose(find<CustomImageDownloader>()); }
    void openEditor() {
        openCard();
        choosePicture("edit.png");
    }
    // The field already holds the current name, so it is emptied key by key first. An empty
    // argument leaves it blank.
    void typeName(std::string_view name) {
        tap(find<EditBox>());
        while (!find<EditBox>()->getText().empty())
            press(EditKey::Backspace);
        type(name);
    }
    static std::string shownAvatar() { return find<CustomImageDownloader>()->getImageName(); }

    void editProfile() {
        openEditor();
        // The three leading spaces are dropped on saving, while the trailing one stays: the server
        // then has "Zoë Quinn " with its last space.
        typeName("   Zoë Quinn ");
        choosePicture("edit.png");
        turnWheel(centreOf(find<ListView>()), -5);
        step(0.5);
        // The index counts from zero, so 18 is the nineteenth avatar, stored as "19" and shown as
        // avatar_19.png.
        choose(findAll<RadioButton>().at(18));
        chooseText(trUpper("save"));

        choosePicture("dropdown_button.png");
        // The row's tag is its place in the list. The row is scrolled to the middle first, so that
        // the tap on its text lands inside the list.
        find<ListView>()->centreOnItem(findText("Japan")->getParent()->getTag());
        chooseText("Japan");
        // The earlier save only confirmed the avatar picker; this one saves the whole editor.
        chooseText(trUpper("save"));
    }

    // The menu shows just the first word of the name, the card the name in full.
    void expectEditedProfileOnMenuAndCard() {
        EXPECT_TRUE(findText("Zoë"));
        EXPECT_EQ(shownAvatar(), "avatar_19.png");
        openCard();
        EXPECT_TRUE(findText("Zoë Quinn "));
        EXPECT_TRUE(findText("Japan"));
        EXPECT_TRUE(findPicture("jp.webp"));
        EXPECT_EQ(shownAvatar(), "avatar_19.png");
    }
};

struct ProfileTest : testing::Test, Device {};

TEST(RestartDeathTest, TheProfileAndTheSwitchesAreKept) {
    const TempFolder folder;
    const auto firstRun = [&] {
        Device device(folder.path());
        device.arriveAtBareMenu();
        device.editProfile();
        const wire::Value profile = device.onServer("U");
        EXPECT_EQ(profile["n"].asString() + profile["a"].asString() + profile["c"].asString(),
                  "Zoë Quinn 19JP");
        device.expectEditedProfileOnMenuAndCard();
        device.back();
        device.choosePicture("setting.png");
        device.chooseText("Music");
    };
    // The first run happens in a child process, which _Exit ends without running destructors, so
    // the second run finds only what was stored by then. Expectations that fail in the child do
    // not count in this process; the exit code carries them over, being 0 only if there were none.
    ASSERT_EXIT((firstRun(), std::_Exit(testing::Test::HasFailure())), testing::ExitedWithCode(0), "");

    Device device(folder.path());
    // Without a server, the profile has to come from the folder.
    device.launchOffline();
    ASSERT_TRUE(device.stepUntil([] { return find<DailyReward>(); }));
    device.back();
    device.expectEditedProfileOnMenuAndCard();
    EXPECT_EQ(device.music, "");
    device.back();
    device.choosePicture("setting.png");
    // One switch is off, the Music one from the first run; the others kept their state.
    EXPECT_EQ(findPictures("toggleoff.png").size(), 1u);
}

TEST_F(ProfileTest, TheEditorRefusesAnEmptyNameAndDropsWhatIsNotSaved) {
    arriveAtBareMenu();
    const std::string name = Storage::getUser()->getN();
    openEditor();
    for (const char* refused : {"", "   "}) {
        typeName(refused);
        chooseText(trUpper("save"));
        EXPECT_TRUE(findText(tr("nameFieldWarning"))) << '"' << refused << '"';
        // The warning must be gone before the next round, or the old one would satisfy that
        // round's check.
        ASSERT_TRUE(stepUntil([] { return !find<Toast>(); }));
        ASSERT_TRUE(find<EditProfile>());
    }
    typeName("");
    // Enter on an empty field puts the stored name back.
    press(EditKey::Enter);
    EXPECT_EQ(find<EditBox>()->getText(), name);
    typeName(std::string(30, 'W'));
    // Thirty letters of one byte each are cut to 25.
    EXPECT_EQ(find<EditBox>()->getText().size(), 25u);

    choosePicture("dropdown_button.png");
    back();
    EXPECT_FALSE(find<SelectCountry>());
    EXPECT_TRUE(find<EditProfile>());
    // This leaves the editor without saving, so the 25 letters in the field must not reach the
    // server.
    back();
    EXPECT_FALSE(find<FramedPopUp>()) << "the back key goes no further than the editor";
    EXPECT_EQ(onServer("U")["n"].asString(), name);

    Storage::setUser(nullptr);
    EXPECT_FALSE(make<EditProfile>());
}

TEST(ProfileNameTest, SpacesAloneAreNoNameAndOnlyLeadingSpacesGo) {
    const struct {
        const char* typed;
        // No value means that there is nothing to save. The wide space U+3000 and the no-break
        // space U+00A0 count as spaces too. Of " Zoë  Quinn " only the first space goes; the
        // double one inside and the last one stay.
        std::optional<std::string> saved;
    } cases[] = {{"Zoë", "Zoë"},
                 {"   Zoë Quinn", "Zoë Quinn"},
                 {"Zoë  ", "Zoë  "},
                 {" Zoë  Quinn ", "Zoë  Quinn "},
                 {"", std::nullopt},
                 {" ", std::nullopt},
                 {"   ", std::nullopt},
                 {"\u3000\u3000", std::nullopt},
                 {" \u00A0", std::nullopt},
                 {"\u3000Zoë", "Zoë"}};
    for (const auto& [typed, saved] : cases)
        EXPECT_EQ(nameToSave(typed), saved) << '"' << typed << '"';
}

TEST_F(ProfileTest, ADoubleClickOpensOnePicker) {
    arriveAtBareMenu();
    openEditor();
    for (const char* picture : {"edit.png", "dropdown_button.png"}) {
        // The place is noted before the first tap, since the picker may then cover the button.
        const Vec2 button = centreOf(findPicture(picture));
        tap(button);
        // The second press begins before the first tap is reported, and ends after it.
        longPress(button, 0.5);
        step(1);
        EXPECT_EQ(findAll<ListView>(find<EditProfile>()).size(), 1u) << picture;
        back();
    }
}

TEST_F(ProfileTest, ThePickerHandsBackOnlyWhatIsTicked) {
    const struct {
        const char* current;
        std::size_t cells;
        const char* handedBack;
    } cases[] = {{"7", 20, "7"}, {"fb_42", 21, "fb_42"}, {"", 20, "nothing"}};
    for (const auto& [current, cells, handedBack] : cases) {
        // This word survives if the callback is never called, as is expected when no avatar is
        // ticked. A current value of "fb_42" gets a cell of its own beside the usual 20.
        std::string chosen = "nothing";
        SelectAvatar* picker = show(make<SelectAvatar>());
        picker->createAvatarList(current);
        picker->onAvatarSelected = [&](const std::string& value) { chosen = value; };
        EXPECT_EQ(findAll<RadioButton>().size(), cells);
        chooseText(trUpper("save"));
        EXPECT_EQ(chosen, handedBack);
    }
}

TEST_F(ProfileTest, TheCardSumsBothModes) {
    arriveAtBareMenu();
    UserStats* stats = Storage::getUserStats();
    stats->getCM()->fromJson(R"({"p": 7, "w": 3, "bs": 2})");
    stats->getM()->fromJson(R"({"p": 5, "w": 5, "bs": 4})");
    Storage::setUserStats(stats);
    openCard();
    // The modes add up to 3 + 5 = 8 wins in 7 + 5 = 12 games. 8/12 is 66.67 percent, shown cut to
    // 66. The "bs" values are not added: the larger of 2 and 4 is shown.
    EXPECT_THAT(shownTexts(find<StatsScreen>()), testing::IsSupersetOf({"8/12", "66%", "4"}));

    StatsScreen* empty = show(make<StatsScreen>());
    empty->showStats(nullptr, nullptr, StatsScreen::ownCard);
    EXPECT_THAT(shownTexts(empty), testing::Not(testing::Contains(testing::HasSubstr("%"))));
    EXPECT_FALSE(findPicture("edit.png", empty));
}

TEST_F(ProfileTest, AnotherPlayersCardLeadsToTheReportDialog) {
    arriveAtBareMenu();
    find<HomeScreen>()
        ->addChild(make<StatsScreen>())
        ->showStats(nullptr, Storage::getUser(), StatsScreen::otherPlayersCard);
    // On another player's card this picture leads to the report dialog instead of the editor.
    choosePicture("edit.png");
    EXPECT_FALSE(find<StatsScreen>());
    chooseText(trUpper("report"));
    EXPECT_FALSE(find<FramedPopUp>());
}

TEST_F(ProfileTest, TheSwitchesActAtOnceAndLinksOpenOnlyWhenConfigured) {
    arriveAtBareMenu();
    choosePicture("setting.png");
    tapText("Music");
    EXPECT_EQ(music, "");
    tapText("Music");
    EXPECT_EQ(music, "scrap.mp3");
    // A press that starts on the switch but ends elsewhere must not toggle it.
    drag(centreOf(findText("Sound")), {110, 20});
    EXPECT_TRUE(Storage::isSound());
    tapText("Sound");
    EXPECT_FALSE(Storage::isSound());

    chooseText("Rate");
    EXPECT_TRUE(findText(tr("link_not_configured")));
    back();
    host.settings.storeHost = "store.example";
    host.settings.storeDeveloper = "Zimo & Co";
    host.settings.makerHost = "maker.example";
    for (const char* link : {"More\nGames", "Rate", "Policy"}) {
        choosePicture("setting.png");
        chooseText(link);
        EXPECT_FALSE(find<Setting>());
    }
    // The developer's name is percent-encoded. A bare "&" in it would end the id parameter early.
    EXPECT_THAT(host.openedUrls,
                ElementsAre("https://store.example/store/apps/developer?id=Zimo%20%26%20Co",
                            "https://store.example/store/apps/details?id=zimo", "https://maker.example/"));
}

} // namespace
} // namespace zimo
