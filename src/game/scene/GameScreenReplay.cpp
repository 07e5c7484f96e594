/*
 * Brings the board in line with a move record and replays the move that led to it. resetMoves
 * takes a new record and hands one with the C already held to restoreMoves; local games enter at
 * resetPlayersLocal. The token cells are written first, then runReplay turns the move text into
 * one chain of actions that ends by laying out the tokens and calling onDone. Building the chain
 * already updates the tokens' state, while the visible walk follows as the actions run.
 */
#include "game/scene/GameScreen.h"

#include "engine/actions/Actions.h"
#include "game/GameHandler.h"
#include "game/GameStatics.h"
#include "game/board/Board.h"
#include "game/board/TokensInfo.h"
#include "game/rules/MoveText.h"
#include "game/seat/PlayerInfo.h"
#include "records/Moves.h"

#include <map>

namespace zimo {

namespace {

constexpr int replayTag = 1;
constexpr float spawnSeconds = 0.25f, stepSeconds = 0.1f, retreatStepSeconds = 0.02f;

} // namespace

TokensInfo* GameScreen::getTokenForId(int tokenId) const {
    const std::string_view key = tokenKey(tokenId);
    return key.empty() ? nullptr : getChildByName<TokensInfo>(key);
}

std::vector<TokensInfo*> GameScreen::getTokensAtFieldId(int cell) const {
    std::vector<TokensInfo*> tokens;
    for (int id = 1; id <= maxTokenId; ++id)
        if (TokensInfo* token = getTokenForId(id); token && token->getFieldId() == cell)
            tokens.push_back(token);
    return tokens;
}

Vec3 GameScreen::getPositionForIndex(int cell) const {
    const Vec3 square = GameHandler::getInstance()->getFieldPositionWithId(cell);
    // Rows are counted from the top and the scene's y runs upwards, so y is flipped; the halves
    // lead to the cell's centre. Row 0 lands half a cell below the top edge.
    const Vec2 centre =
        boardOrigin + Vec2{square.x + 0.5f, Board::squaresPerSide - square.y - 0.5f} * cellSize;
    return getLocation({centre.x, centre.y, square.z}, cell);
}

Vec3 GameScreen::getLocation(Vec3 place, int cell) const {
    if (!isYardCell(cell))
        return place;
    // A yard's four cells form a block, and each token stands half a cell further from the block's centre.
    const GameHandler* handler = GameHandler::getInstance();
    // Relies on each yard having consecutive cells. For a yard's third cell the remainder is 2, so
    // the block starts at cell - 2.
    const int firstCell = cell - (cell - tracks[0].firstYardCell) % tokensPerSeat;
    Vec2 blockCentre;
    for (int slot = 0; slot < tokensPerSeat; ++slot)
        blockCentre =
            blockCentre + handler->getFieldPositionWithId(firstCell + slot).xy() * (1.0f / tokensPerSeat);
    const Vec2 outwards = (handler->getFieldPositionWithId(cell).xy() - blockCentre) * cellSize;
    return {place.x + outwards.x, place.y - outwards.y, place.z};
}

Vec3 GameScreen::getRotatedLocation(Vec3 place, int direction) const {
    constexpr std::array<Vec2, 4> diagonals{{{1, -1}, {-1, -1}, {-1, 1}, {1, 1}}};
    if (direction < 1 || direction > std::ssize(diagonals))
        return place;
    const Vec2 moved = place.xy() + diagonals[direction - 1] * (cellSize / 2);
    return {moved.x, moved.y, place.z};
}

void GameScreen::resizeTokensAtFieldId() {
    std::map<int, std::vector<TokensInfo*>> tokensByCell;
    for (int id = 1; id <= maxTokenId; ++id)
        if (TokensInfo* token = getTokenForId(id))
            tokensByCell[token->getFieldId()].push_back(token);

    for (const auto& [cell, tokens] : tokensByCell) {
        // One token gives 2 shares: it sits in the middle at scale 1. Three give 4 shares: they
        // sit at a quarter, half and three quarters of the cell at scale 0.5. A token that can
        // move keeps its full size.
        const float shares = static_cast<float>(tokens.size() + 1);
        Vec3 place = getPositionForIndex(cell);
        place.x -= cellSize / 2;
        for (TokensInfo* token : tokens) {
            place.x += cellSize / shares;
            token->resetPosition(place);
            token->setScale(token->getCanMove() ? 1 : 2 / shares);
        }
    }
}

void GameScreen::resetPlayers(const Moves* record) {
    for (int id = 1; record && id <= maxTokenId; ++id) {
        const std::int64_t cell = record->get(tokenKey(id)).AsInt64();
        if (TokensInfo* token = getTokenForId(id); token && isOnBoard(cell))
            token->setFieldId(static_cast<int>(cell));
    }
}

void GameScreen::resetMoves(const Moves* record) {
    if (moves && moves->getC() == record->getC())
        return restoreMoves(record);
    moves = make<Moves>(*record);
    clearTokenMoveAvailableAnimation();
    for (PlayerInfo* panel : seats)
        panel->beginMove();
    resetPlayers(moves);
    runReplay([] {});
}

void GameScreen::restoreMoves(const Moves* record) {
    moves = make<Moves>(*record);
    for (PlayerInfo* panel : seats)
        panel->reopenMove();
    resetPlayers(moves);
    // A running replay ends with this same layout, and doing it now would pull its tokens off
    // their way.
    if (!isReplaying())
        resizeTokensAtFieldId();
}

void GameScreen::resetPlayersLocal(const Moves* record) {
    resetPlayers(record);
    // isGameOver is read when the replay ends, so a seat removed meanwhile can still turn the next
    // roll into the end of the game.
    runReplay([this] { isGameOver ? onLocalGameComplete() : onDiceRollAvailable(); });
}

bool GameScreen::isReplaying() const {
    return hasAction(replayTag);
}

void GameScreen::runReplay(std::function<void()> onDone) {
    // With no move to show, the list still gets its two closing calls, so onDone runs either way.
    std::vector<Action> actions = getAnimationForCurrentMove();
    actions.push_back(act::call([this] { resizeTokensAtFieldId(); }));
    actions.push_back(act::call(std::move(onDone)));
    runAction(act::sequence(std::move(actions)), replayTag);
}

std::vector<Action> GameScreen::getAnimationForCurrentMove() {
    std::vector<Action> actions;
    if (!moves)
        return actions;
    // The text may come from another device. A real move has one record, or two for a capture.
    std::vector<MoveRecord> records = parseMoveText(moves->getM());
    records.resize(std::min<std::size_t>(records.size(), maxTokenId));
    for (const MoveRecord& record : records)
        appendReplay(actions, record);
    return actions;
}

std::vector<int> GameScreen::getAnimationPath(int from, int to, int forward, int track) const {
    return pathBetween(from, to, forward == 1, track);
}

void GameScreen::appendReplay(std::vector<Action>& actions, const MoveRecord& record) {
    TokensInfo* token = getTokenForId(record.tokenId);
    if (!token || !isOnBoard(record.from) || !isOnBoard(record.to))
        return;
    // State changes at once and the walk comes later: the token is put back on its starting cell,
    // while its field id already names the target, which the closing layout uses.
    token->resetPosition(getPositionForIndex(record.from));
    token->setFieldId(record.to);
    token->setHome(record.reachesHome);

    // A captured token's track ends at its start cell, one step short of the yard.
    std::vector<int> path =
        getAnimationPath(record.from, record.to, record.forward, token->getPlayerPosition());
    if (!path.empty() && path.back() != record.to)
        path.push_back(record.to);
    token->setMovedSpaces(token->getMovedSpaces() + static_cast<int>(path.size()));

    const auto then = [&](std::function<void()> step) { actions.push_back(act::call(std::move(step))); };
    const auto leaveFootprint = [&](int cell) {
        // The cell is captured by value, since the step runs after the loop below has moved on.
        then([this, cell] { showTokenBaseMoveAnimation(getPositionForIndex(cell)); });
    };
    const bool forward = record.forward == 1;
    // A retreat is tested first and runs fastest: 20 cells take 0.4 s instead of 2 s.
    const float seconds = !forward                  ? retreatStepSeconds
                          : isYardCell(record.from) ? spawnSeconds
                                                    : stepSeconds;

    then([this, token] { changeZorder(token, TokensInfo::raisedZOrder); });
    leaveFootprint(record.from);
    if (record.forward == 0)
        then([this] { SoundPlay(captureSound); });
    for (const int cell : path) {
        actions.push_back(act::on(token, act::moveTo(seconds, getPositionForIndex(cell).xy())));
        // The target gets no footprint: a forward path of three cells leaves them on the first
        // two, besides the one on the starting cell.
        if (forward && cell != record.to)
            leaveFootprint(cell);
    }
    // Returns the token to its cell's depth; without this it would stay raised above the others.
    then([this, token, z = getPositionForIndex(record.to).z] { changeZorder(token, static_cast<int>(z)); });
    if (GameStatics::getFieldTypeById(record.to) == SAFE)
        then([this] { SoundPlay(safeCellSound); });
    // The mover is copied now, because onMove names the next seat before this step runs.
    if (record.reachesHome)
        then([this, mover = moves->getU()] { showTokenHomeReachAnimation(board->getPosition(), mover); });
}

} // namespace zimo
