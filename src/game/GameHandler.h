#pragma once

#include "app/Singleton.h"
#include "game/board/BoardField.h"
#include "game/rules/DiceRules.h"

#include <vector>

namespace zimo {

class Level;
class UserStats;

/// What earns experience. The first two are also the priorities of those moves.
enum ExperienceEvent : int { EXP_KILL = PRIORITY_KILL, EXP_REACH_HOME = PRIORITY_REACH_HOME, EXP_WIN };

/// The kind of game being played, its cells, and the experience that it earns. Engine thread only.
class GameHandler : public Singleton<GameHandler> {
public:
    bool getIsMultiplayerGame() const { return online; }
    void setIsMultiplayerGame(bool value) { online = value; }
    GameMode getGameMode() const { return gameMode; }
    void setGameMode(GameMode mode) { gameMode = mode; }

    /// The stored rules in a local game, the fixed ones online.
    DiceRules getDiceRules() const;
    int getPlayerTokenCount() const;

    void setBoardFieldMap(BoardFieldMap map) { fields = std::move(map); }
    /// Null, and the zero vector, for an id that names no cell.
    BoardField* getFieldWithId(int id) const;
    Vec3 getFieldPositionWithId(int id) const;

    /// Returns the points awarded: none for any other event, or without stored statistics.
    int addMoveExp(int event, bool doubled);
    /// Recomputes the level and stores the statistics for upload. Does nothing without a signed-in user.
    void updateXp(UserStats* stats);
    /// The points that one level takes at this much experience; 0 for null.
    int getXP_scale(const UserStats* stats) const;
    int getUserLevel(int xp, const std::vector<Level*>& levels) const;

private:
    GameMode gameMode = COMPUTER_MODE;
    bool online = false;
    BoardFieldMap fields;
};

} // namespace zimo
