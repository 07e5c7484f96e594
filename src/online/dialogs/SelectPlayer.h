#pragma once

#include "backend/FirebaseCallback.h"
#include "engine/core/CustomEvents.h"
#include "engine/widgets/PageView.h"
#include "engine/widgets/RadioButton.h"
#include "game/rules/Types.h"
#include "records/BetRoom.h"
#include "records/UserStats.h"
#include "ui/FramedPopUp.h"

namespace zimo {

/// Chooses the player count and the bet room of an online game. It takes no coins and starts nothing: it
/// hands an affordable choice to its opener, who closes it.
class SelectPlayer : public FramedPopUp {
public:
    using PlayCallback = std::function<void(int playerCount, int betRoomId)>;

    bool init();
    /// Fills the dialog, for `MULTIPLAYER_MODE` or `PRIVATE_ROOM_MODE`.
    void PlayerCountSelectorDialog(GameMode gameMode, PlayCallback callback);

    /// Whether the coins that the player had when the dialog opened cover the room on this page.
    bool hasSufficientCoins(int page) const;
    /// Takes that room's fee from the stored statistics, if they cover it.
    void deductGameCost(int page);

private:
    void createComponent();
    void addRadioButton(int count);
    void selectBid();
    void onChangedRadioButtonSelect(RadioButton* button, RadioButton::EventType type);
    void setPlayerCount(int count);

    void setBetRoomType();
    void loadBetRoomList();
    void loadConfig();
    void setAdapter(const std::vector<BetRoom*>& offered);
    void onLeftArrowButtonClicked() { turnPage(-1); }
    void onRightArrowButtonClicked() { turnPage(1); }
    void turnPage(int pages);
    void changeButtonState(int page);
    void onPlay();

    PlayCallback playCallback;
    GameMode mode = MULTIPLAYER_MODE;
    int playerCount = 0;
    int betRoomKind = 0;
    RefPtr<UserStats> userStats;
    /// In page order.
    std::vector<RefPtr<BetRoom>> rooms;
    CallbackSlot betRoomsCallback;
    Subscription firstCoinsListener;

    Layout* content = nullptr;
    RadioButtonGroup* countButtons = nullptr;
    PageView* pager = nullptr;
    CustomButton* playButton = nullptr;
};

} // namespace zimo
