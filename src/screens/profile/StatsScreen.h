#pragma once

#include "records/User.h"
#include "records/UserStats.h"
#include "ui/FramedPopUp.h"

#include <array>

namespace zimo {

class CallbackSlot;

/// The player card: avatar, name and country, and the figures of all games against the computer and online.
class StatsScreen : public FramedPopUp {
public:
    static constexpr int nodeTag = 8;
    /// The modes. The own card's button opens the profile editor, and another player's a report dialog.
    static constexpr auto ownCard = "1", otherPlayersCard = "3";

    bool init();
    /// Where the editor reports a saved profile. The slot must outlive the card and the editor.
    void setProfileSavedCallback(CallbackSlot* slot) { profileSavedCallback = slot; }
    /// Builds the card; either record may be null.
    void showStats(UserStats* userStats, User* profile, std::string cardMode);

    /// A pair of tabs, for a card that has been built.
    void addGameMode(Node* section);

private:
    void createComponents();
    void setLayout();
    void addUserDetails(Node* section);
    void addCountry(Node* section);
    void addStats(Node* section);
    void changeStats();

    void onEditButtonClicked();
    void onReprtUserButtonClicked();
    void onComputerButtonClicked();
    void onMultiplayerButtonClicked();

    RefPtr<UserStats> stats;
    RefPtr<User> user;
    std::string mode;
    CallbackSlot* profileSavedCallback = nullptr;

    CustomButton* computerTab = nullptr;
    CustomButton* multiplayerTab = nullptr;
    /// Games won, winning percentage, best winning streak.
    std::array<Label*, 3> valueLabels{};
    Label* notPlayedLabel = nullptr;
};

} // namespace zimo
