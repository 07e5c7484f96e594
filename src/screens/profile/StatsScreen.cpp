/*
 * Shows a player's card: picture, name and country above, results below. showStats stores the data
 * first and then builds the panel, and changeStats fills in the values last, once their labels
 * exist. From the card the player can go on to the profile editor or a report dialog. Both are
 * added to the card's parent, not to the card, because the card closes as they open.
 */
#include "screens/profile/StatsScreen.h"

#include "engine/widgets/Layout.h"
#include "screens/profile/EditProfile.h"
#include "screens/profile/ProfileParts.h"
#include "ui/CustomImageDownloader.h"
#include "ui/GenericPopUp.h"
#include "ui/UserUtility.h"

#include <cmath>

#include <fmt/core.h>

namespace zimo {
namespace {

constexpr Color activeTabColor{255, 218, 45};
constexpr int dialogZ = 17;

// The box limits the text to a share of the section's width: 0.4 of a section 500 wide is 200.
void addDetail(Node* section, const std::string& text, Color color, Vec2 position, float widthShare) {
    addLabel(section, text,
             {.size = 22,
              .color = color,
              .at = position,
              .anchor = anchor::left,
              .bold = true,
              .box = {widthShare * section->getContentSize().width, 44},
              .align = HAlign::Left});
}

} // namespace

bool StatsScreen::init() {
    setTag(nodeTag);
    return true;
}

void StatsScreen::showStats(UserStats* userStats, User* profile, std::string cardMode) {
    // All three are stored before anything is built, since the builders read them.
    stats = userStats;
    user = profile;
    mode = std::move(cardMode);
    createComponents();
}

void StatsScreen::createComponents() {
    // The width is 65% of the window but at most 90% of the visible part.
    openPanel({.size = winSize().scaled(0.65f, 0.45f), .maxWidth = 0.9f * visibleRect().size.width});
    setLayout();
    addCloseButton();
}

void StatsScreen::setLayout() {
    const Size size = panel->getContentSize();
    auto* details = make<Layout>(size.scaled(0.84f, 0.24f));
    place(panel, details, {.at = size.at(0.5f, 0.83f), .anchor = anchor::top});
    addUserDetails(details);

    // The well hangs from a point 20 under the middle of the details' lower edge, so it moves with
    // them.
    const Vec2 below = details->getBoundingBox().at(0.5f, 0) - Vec2{0, 20};
    addStats(addWell(panel, {.size = size.scaled(0.84f, 0.4f), .at = below, .anchor = anchor::top}));
    // Comes last, as it writes to the labels that addStats makes.
    changeStats();
}

void StatsScreen::addUserDetails(Node* section) {
    // Without a profile this section stays empty, but the results below are still shown.
    if (!user)
        return;
    if (auto* avatar = CustomImageDownloader::createAvatar(user->getA())) {
        place(section, avatar, {.at = at(section, 0.15f, 0.6f), .scale = 0.9f});
        // An invisible button over the picture. It takes the bounding box, which includes the
        // scale of 0.9, so the tap area matches what is seen.
        addButton(section, {}, {.size = avatar->getBoundingBox().size, .at = avatar->getPosition()},
                  [this] { onEditButtonClicked(); });
    }
    addDetail(section, user->getN(), palette::ink, at(section, 0.33f, 0.7f), 0.4f);
    addCountry(section);

    // Both modes get the button, and the mode is checked again at the tap to choose its action. A
    // card in another mode has none.
    if (mode == ownCard || mode == otherPlayersCard) {
        addButton(section, "edit.png", {.size = {80, 50}, .at = at(section, 0.93f, 0.6f)},
                  {.text = trUpper("edit_title"), .size = 20, .outline = 1.5f},
                  [this] { mode == ownCard ? onEditButtonClicked() : onReprtUserButtonClicked(); });
    }
}

void StatsScreen::addCountry(Node* section) {
    const std::string& code = user->getC();
    if (code.empty())
        return;
    Vec2 nameAt = at(section, 0.35f, 0.4f);
    // A code without a flag gives no sprite, and the name then keeps its default x.
    if (auto* flag = make<Sprite>(findFlag(code))) {
        place(section, flag, {.at = at(section, 0.34f, 0.4f), .anchor = anchor::left, .scale = 0.7f});
        // Leaves a gap of a fifth of the flag's width: a flag from 100 to 140 puts the name at
        // 148.
        nameAt.x = flag->getBoundingBox().at(1.2f, 0).x;
    }
    addDetail(section, UserUtility::getInstance()->getCountryName(code), colors::grey, nameAt, 0.5f);
}

void StatsScreen::addStats(Node* section) {
    constexpr std::array titleKeys{"games_won", "winning_percentage", "best_winning_streak"};
    const float width = section->getContentSize().width;
    // A title stands on its row's line, and its value is centred on that line.
    for (std::size_t row = 0; row < titleKeys.size(); ++row) {
        // The rows stand at 0.72, 0.45 and 0.18 of the section's height.
        const float y = 0.72f - 0.27f * static_cast<float>(row);
        addLabel(section, tr(titleKeys[row]),
                 {.size = 20,
                  .color = palette::ink,
                  .at = at(section, 0.04f, y),
                  .anchor = anchor::bottomLeft,
                  .maxWidth = 0.66f * width});
        // The row number links a title to its value, so a change in the order of titleKeys must be
        // matched in changeStats.
        valueLabels[row] =
            addLabel(section, "", {.size = 22, .color = palette::ink, .at = at(section, 0.92f, y)});
    }
    notPlayedLabel =
        addLabel(section, tr("haveNotPlayed"), {.size = 25, .color = palette::ink, .at = centreOf(section)});
}

void StatsScreen::changeStats() {
    // Before the first game the card shows the titles, without values.
    notPlayedLabel->setVisible(false);
    // Both records are needed, because the figures add up games against the computer and online.
    if (!stats || !stats->getCM() || !stats->getM())
        return;
    const ModeStats &computer = *stats->getCM(), &online = *stats->getM();
    const std::int64_t played = computer.getP() + online.getP(), won = computer.getW() + online.getW();
    // Also keeps the division below from dividing by zero.
    if (played < 1)
        return;
    valueLabels[0]->setString(fmt::format("{}/{}", won, played));
    // Cut off rather than rounded, which the format alone would do: 2 wins in 3 games show 66%,
    // not 67%, and 199 in 200 show 99%, so a game lost is never shown as 100%.
    valueLabels[1]->setString(
        fmt::format("{:.0f}%", std::trunc(static_cast<float>(won) / static_cast<float>(played) * 100)));
    // Streaks are not added up: 4 against the computer and 6 online show 6.
    valueLabels[2]->setString(std::to_string(std::max(computer.getBs(), online.getBs())));
}

void StatsScreen::onEditButtonClicked() {
    auto* screen = dynamic_cast<CustomLayerColor*>(getParent());
    // A card that is already closing ignores further taps, so a double tap can't open two editors.
    if (!screen || isClosing())
        return;
    // The editor takes the card's place in the drawing order. It is not created when no profile is
    // stored, and the card then stays open.
    if (EditProfile* editor = screen->addChild(make<EditProfile>(), getLocalZOrder())) {
        // Handed over before the card closes; the editor needs the slot when it saves.
        editor->setProfileSavedCallback(profileSavedCallback);
        close();
    }
}

void StatsScreen::onReprtUserButtonClicked() {
    auto* screen = dynamic_cast<CustomLayerColor*>(getParent());
    if (!screen)
        return;
    GenericPopUp* dialog = screen->addChild(make<GenericPopUp>(), dialogZ);
    dialog->showGenericPopUp(tr("reportUserTitle"), tr("report_user_msg"), trUpper("report"));
    dialog->onFirstButtonClicked = [dialog] { dialog->destroyInstance(); };
    close();
}

void StatsScreen::addGameMode(Node* section) {
    // Each tab is half the section wide, so centres at 0.25 and 0.75 put the two side by side
    // without overlap.
    const auto addTab = [section](const char* key, float x, std::function<void()> onTap) {
        CustomButton* tab = addButton(
            section, {}, {.size = section->getContentSize().scaled(0.5f, 1), .at = at(section, x, 0.5f)},
            {.text = trUpper(key), .size = 25}, std::move(onTap));
        tab->loadColorButton(palette::ink, palette::ink, tab->getContentSize());
        return tab;
    };
    computerTab = addTab("computer", 0.25f, [this] { onComputerButtonClicked(); });
    multiplayerTab = addTab("multiplayer", 0.75f, [this] { onMultiplayerButtonClicked(); });
    // Called after both tabs are assigned, because the handler colours the two of them.
    onComputerButtonClicked();
}

void StatsScreen::onComputerButtonClicked() {
    computerTab->setTitleColor(activeTabColor);
    multiplayerTab->setTitleColor(colors::white.withAlpha(150));
    changeStats();
}

void StatsScreen::onMultiplayerButtonClicked() {
    multiplayerTab->setTitleColor(activeTabColor);
    computerTab->setTitleColor(colors::white.withAlpha(100));
    changeStats();
}

} // namespace zimo
