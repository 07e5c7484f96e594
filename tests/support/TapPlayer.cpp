/*
 * Reads a running game in two ways, from its move record and from where its tokens are drawn, so
 * that the two can be compared, and plays it by tapping. The player gathers what the screen offers
 * afresh on each call and keeps nothing between calls but its random generator. Whoever calls
 * `play` in a loop drives the game, since it either taps or lets a frame pass.
 */
#include "support/TapPlayer.h"

#include "game/board/Board.h"
#include "game/board/TokensInfo.h"
#include "game/scene/GameScreen.h"
#include "game/seat/Dice.h"
#include "game/seat/PlayerInfo.h"
#include "records/Moves.h"

#include <cmath>

namespace test {

using namespace zimo;

namespace {

/// Tokens that share a cell stand side by side within it.
bool standsOn(const GameScreen& game, const TokensInfo& token, int cell) {
    // With fields 40 wide, a token up to 18 to either side of the centre still counts as on the
    // cell, but hardly any height is allowed: one in mid-hop is not there yet.
    const Vec2 offset = token.getPosition() - game.getPositionForIndex(cell).xy();
    return std::abs(offset.x) < 0.45f * game.getBoard()->getBoardFieldSize().width &&
           std::abs(offset.y) < 0.1f;
}

} // namespace

GameScreen* runningGame() {
    const Scene* scene = director().getRunningScene();
    return scene ? scene->getChildByTag<GameScreen>(GameScreen::nodeTag) : nullptr;
}

Cells recordedCells(const GameScreen& game) {
    Cells cells;
    // Ids start at 1 and the array at 0, so token 1 is entry 0. Without a move record each entry
    // is -1.
    for (int id = 1; id <= maxTokenId; ++id)
        cells[id - 1] = game.getMoves() ? static_cast<int>(game.getMoves()->get(tokenKey(id)).AsInt64()) : -1;
    return cells;
}

Cells drawnCells(const GameScreen& game) {
    Cells cells;
    for (int id = 1; id <= maxTokenId; ++id) {
        const TokensInfo* token = game.getTokenForId(id);
        cells[id - 1] = !token ? -1 : standsOn(game, *token, token->getFieldId()) ? token->getFieldId() : 0;
    }
    return cells;
}

std::optional<Vec2> TapPlayer::nextTap() {
    const GameScreen* game = runningGame();
    if (!game)
        return {};
    std::vector<const Node*> targets;
    for (const PlayerInfo* seat : game->getSeats()) {
        if (!seat->getDice())
            continue;
        if (seat->getDice()->isTurnIndicatorShown())
            targets.push_back(seat->getDice());
        // A seat whose turn it is can add several tokens, and these join the same list as the
        // dice.
        if (game->isCurrentPlayerTurn(seat->getPlayerId()))
            for (const TokensInfo* token : seat->getAllCurrentPlayerTokenAt())
                if (token->getCanMove())
                    targets.push_back(token);
    }
    if (targets.empty())
        return {};
    // The list is not empty here, which the modulo needs: of 3 targets, a draw of 7 picks index 1.
    // Nothing is drawn while there is nothing to tap, so the number of idle frames does not shift
    // later choices.
    return Harness::centreOf(targets[random() % targets.size()]);
}

void TapPlayer::play(Harness& device) {
    if (const auto point = nextTap())
        device.tap(*point);
    else
        device.stepFrame();
}

} // namespace test
