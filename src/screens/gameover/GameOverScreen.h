#pragma once

#include "backend/NodeWatch.h"
#include "game/rules/Types.h"
#include "ui/CustomLayerColor.h"

#include <map>
#include <string>
#include <vector>

namespace zimo {

class MatchUserInfo;
class P;
class PlayerInfo;
class PlayerStatus;
class Winners;

inline constexpr int GAME_OVER_SCREEN_TAG = 12;

/// One place of a result. Only an online result has coins (as decimal text) and seat keys.
struct RankingEntry {
    std::string name;
    std::string avatar;
    std::string coin;
    std::string playerId;
};

/// The entries by place key, "w1" to "w4".
using Ranking = std::map<std::string, RankingEntry>;

/// The result of a game, first place on top, with the button that leads home. Engine thread only.
class GameOverScreen : public CustomLayerColor {
public:
    static constexpr int homeButtonTag = 10;

    GameOverScreen();
    ~GameOverScreen() override;

    /// A scene whose child tagged `GAME_OVER_SCREEN_TAG` is the screen, still empty.
    static Scene* scene();
    static GameOverScreen* create() { return make<GameOverScreen>(); }
    /// Starts decoding the pictures of a local result that the user won or lost, for a game to call
    /// while its last moves are shown.
    static void warmUp(bool userWon);
    bool init();

    /// The result of a local game, from its seats in finishing order.
    void showWinningScreen(PlayerStatus* status, PlayerColor color, const std::vector<PlayerInfo*>& seats);
    /// The result of an online match, which it reads from the server. Without one it offers the way home.
    void showMultiplayerWinningScreen(PlayerStatus* status);
    /// Draws the panels and the button, and counts a win. An empty ranking changes nothing.
    void showScreen(const Ranking& ranking);
    static bool hasLeft(const P* seats, std::string_view seatKey);

    void onHomeButtonClicked();
    void onReplayButtonClicked();
    void showTutorialVideoDialog();
    void showFacebookDialog();
    void StarAnimation();
    void onKeyReleased(KeyCode key, Event& event) override;

private:
    static constexpr auto shade = "bgblack.png";
    static constexpr auto star = "rotating_star.png";
    static constexpr auto winnerBanner = "winner.png";
    static constexpr auto loserBanner = "loser.png";

    void createComponents();
    void addBanner();
    void addPanel(int place, const RankingEntry& entry);
    void updateXp();
    void showButtons();

    RefPtr<PlayerStatus> playerStatus;
    PlayerColor userColor = RED;
    int playerCount = 0;
    bool isUserWinner = false;

    // An online result (GameOverScreenOnline.cpp).

    void readResult();
    void stopReadingResult();
    void onResultRead(const firebase::Variant& value);
    void onMatchUserInfoRecieved(const MatchUserInfo* info);
    Ranking rankingOf(const Winners& winners) const;
    /// The seat that has no place; empty when all have one.
    std::string getLastPlayerId(const Winners* winners) const;

    NodeWatch resultListener;
    bool isMultiplayerResult = false;
    RefPtr<P> matchSeats;
    std::string ownSlotKey;
};

} // namespace zimo
