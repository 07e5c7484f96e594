#pragma once

#include "engine/widgets/RadioButton.h"
#include "game/rules/Seats.h"
#include "ui/BaseScreen.h"

namespace zimo {

class RadioViewTab;

/// Sets up a game on this device: how many play, in which colours, under which names.
class TokenSelectionScreen : public BaseScreen {
public:
    static Scene* createScene();
    bool init();

    /// Builds the view, for a game against the computer or among local players. Call it once.
    void setGameMode(GameMode mode);
    GameMode getGameMode() const { return gameMode; }
    /// Gives this row the colour, and the others theirs in the order of play.
    void changeTokenSelection(int seatIndex, int colorIndex);
    void onPlayButtonClicked();

    void onBackPressed() override;
    void onKeyReleased(KeyCode key, Event& event) override;

private:
    void initView();
    float addCountButtons();
    void addSeatList(float top);
    void addPlayButton();
    void onChangedRadioButtonSelect(RadioButton* button, RadioButton::EventType type);
    void resetTokenSeletTab();

    GameMode gameMode = COMPUTER_MODE;
    int seatCount = 2;
    Node* seatList = nullptr;
    std::array<RadioViewTab*, maxSeats> rows{};
};

} // namespace zimo
