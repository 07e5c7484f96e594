/*
 * Supplies the rules, token count and cells of the current game, and turns game events into
 * experience. An event passes through addMoveExp, which raises the stored total, and then
 * updateXp, which derives the level and marks the statistics for upload.
 */
#include "game/GameHandler.h"

#include "backend/FireBaseAuth.h"
#include "game/rules/Seats.h"
#include "records/Level.h"
#include "records/UserStats.h"
#include "ui/Storage.h"

#include <algorithm>

namespace zimo {

namespace {

int pointsFor(int event) {
    switch (event) {
    case EXP_KILL: return 2;
    case EXP_REACH_HOME: return 3;
    case EXP_WIN: return 5;
    default: return 0;
    }
}

// The bounds are exclusive: 499 gives 40, 500 gives 80, and 5000 or more gives 200.
int pointsPerLevel(std::int64_t xp) {
    struct Stage {
        int belowXp;
        int points;
    };
    for (const Stage stage : {Stage{500, 40}, {1000, 80}, {2500, 100}, {5000, 150}})
        if (xp < stage.belowXp)
            return stage.points;
    return 200;
}

} // namespace

DiceRules GameHandler::getDiceRules() const {
    DiceRules rules{.kickStartRolls = Storage::getInitialKickStartTurnCount(),
                    .stuckTurnsToKickStart = Storage::getTurnsToStuckPlayerKickStarter(),
                    .kickStartTurns = Storage::getStuckPlayerKickStarterDuration()};
    // Online, the three kick-start counts above still come from storage; the other rules keep the
    // defaults of DiceRules.
    if (online)
        return rules;
    // A stored value that is not a face leaves the default spawn value in place.
    if (isFace(Storage::getSpawnValue()))
        rules.spawnValue = Storage::getSpawnValue();
    rules.secondValueSpawns = Storage::useSecondSpawnParent();
    rules.secondValueRollsAgain = Storage::useSecondSpawnParentForTurn();
    rules.threeSpawnsSkipTurn = Storage::consecutiveMainSpawnParentRollTurnSkip();
    rules.threeSpawnsCut = Storage::consecutiveMainSpawnParentRollCutsCoin();
    rules.threeSixesSpawn = Storage::consecutiveSixRollSpawnsToken();
    rules.rollAgainOnKill = Storage::getTurnOnKill();
    rules.rollAgainOnHome = Storage::getTurnOnHome();
    return rules;
}

int GameHandler::getPlayerTokenCount() const {
    // A stored count of 0 becomes 1, and one that is too large becomes tokensPerSeat.
    return online ? tokensPerSeat : std::clamp(Storage::getTokenCount(), 1, tokensPerSeat);
}

BoardField* GameHandler::getFieldWithId(int id) const {
    const auto found = fields.find(id);
    return found == fields.end() ? nullptr : found->second.get();
}

Vec3 GameHandler::getFieldPositionWithId(int id) const {
    const BoardField* field = getFieldWithId(id);
    return field ? field->getPosCordinates() : Vec3{};
}

int GameHandler::addMoveExp(int event, bool doubled) {
    // A doubled kill gives 2 * 2 = 4 points.
    const int points = pointsFor(event) * (doubled ? 2 : 1);
    UserStats* stats = Storage::getUserStats();
    if (!stats || points == 0)
        return 0;
    stats->setXp(stats->getXp() + points);
    updateXp(stats);
    // Returned even when updateXp stops early for want of a signed-in user.
    return points;
}

void GameHandler::updateXp(UserStats* stats) {
    if (!stats || FireBaseAuth::getInstance()->getCurrentUserId().empty())
        return;
    // Whole division: 1200 points fall in the stage of 100 per level, giving level 12. The divisor
    // is at least 40, as stats is not null here.
    stats->setL(stats->getXp() / getXP_scale(stats));
    Storage::setUserStats(stats);
    Storage::setStatsUpdateAvailable(true);
}

int GameHandler::getXP_scale(const UserStats* stats) const {
    return stats ? pointsPerLevel(stats->getXp()) : 0;
}

// The levels must be sorted by rising experience, because the search stops at the first one out of
// reach. An empty list, or a first level above xp, gives 0.
int GameHandler::getUserLevel(int xp, const std::vector<Level*>& levels) const {
    int reached = 0;
    for (const Level* level : levels) {
        if (level->getXp() > xp)
            break;
        reached = static_cast<int>(level->getL());
    }
    return reached;
}

} // namespace zimo
