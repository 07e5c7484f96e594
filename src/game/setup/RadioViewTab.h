#pragma once

#include "app/EngineNames.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/RadioButton.h"
#include "game/rules/Types.h"

#include <array>

namespace zimo {

class TokenSelectionScreen;

/// The ring that marks a radio button as chosen. It starts hidden.
void addSelector(RadioButton* button, float scale);
void showSelector(RadioButton* button, bool shown);

/// One seat's row on the set-up screen: its colour and its name. The row's tag is its seat index.
class RadioViewTab : public Layout, public EditBoxDelegate {
public:
    /// The colours of the buttons from the left, which is also the order of play.
    static constexpr std::array buttonColors{GREEN, YELLOW, BLUE, RED};

    static RadioViewTab* create(Size size, TokenSelectionScreen* screen) {
        return make<RadioViewTab>(size, screen);
    }
    bool init(Size size, TokenSelectionScreen* screen);

    void changeRadioButtonSelect(int colorIndex);
    /// Fills in the seat's default name and avatar.
    void setPlayerName(int seatIndex);

    PlayerColor getTokenColor() const;
    const std::string& getPlayerName() const { return nameBox->getText(); }
    const std::string& getAvatar() const { return avatar; }

    /// An emptied name returns to the default.
    void editBoxReturn(EditBox* box) override;

private:
    void initializeTextField(Node* field);
    void onChangedRadioButtonSelect(RadioButton* button, RadioButton::EventType type);

    TokenSelectionScreen* owner = nullptr;
    RadioButtonGroup* colorGroup = nullptr;
    EditBox* nameBox = nullptr;
    std::string avatar;
};

} // namespace zimo
