/*
 * Builds the play scene and takes a local game from its list of players to the first turn. `init`
 * measures the screen and leaves the board at scale 0. `initLocalGame` makes the panels and a move
 * record, gives the match client what it must know, and passes on to `initGame`, which turns the
 * board map, adds tokens and panels, opens the turn and grows the board. The cell size and the
 * board map must be set before blocks and tokens are made, and the client's seat key and count
 * before `initGame` runs.
 */
#include "game/scene/GameScreen.h"

#include "game/GameHandler.h"
#include "game/GameStatics.h"
#include "game/board/Block.h"
#include "game/board/Board.h"
#include "game/board/TokensInfo.h"
#include "game/seat/PlayerInfo.h"
#include "online/RealTimeMultiplayer.h"
#include "records/Moves.h"
#include "records/P.h"
#include "records/PlayerStatus.h"
#include "ui/GenericPopUp.h"
#include "ui/SoundHandler.h"
#include "ui/Storage.h"
#include "ui/Utility.h"

#include <algorithm>

#include <fmt/core.h>

namespace zimo {

namespace {

/// Around the board, on each side.
constexpr float boardMargin = 13;
constexpr float panelGap = 10;
constexpr int boardZOrder = 1;
constexpr Color plainCellColor{252, 241, 234};

constexpr auto diceSheet = "dice.plist";

/// One of the board choices needs more room at its top.
float boardTopOffset() {
    return Storage::getSelectedGameBoard() == 2 ? 17 : 0;
}

Block* addBlock(Node* parent, Vec3 centre, float side) {
    auto* block = make<Block>();
    place(parent, block, {.size = {side, side}, .at = centre.xy(), .z = boardZOrder});
    return block;
}

} // namespace

// Local games need the match client too: it holds their seat key, seat count and current record.
GameScreen::GameScreen() : matchClient(make<RealTimeMultiplayer>()) {
    loadSpriteSheet(diceSheet);
}

// Defined here because the header only forward-declares the types behind its `RefPtr` members, and
// destroying those needs the full types.
GameScreen::~GameScreen() = default;

// The names must stay the ones that the constructor and `addBackAndBoardImage` load, or the early
// decoding gains nothing.
void GameScreen::warmUp() {
    warmSpriteSheet(diceSheet);
    Texture::warm(Board::picture);
}

Scene* GameScreen::createScene() {
    return sceneWith(make<GameScreen>());
}

bool GameScreen::init() {
    setTag(nodeTag);
    addBackAndBoardImage();
    if (!board)
        return false;
    Utility::Create_Default_Bg(this);
    addButton(this, "", {.at = visibleRect().at(0, 1), .anchor = anchor::topLeft, .scale = 0.8f}, [this] {
        onBackPressed();
    })->loadSpriteOnButton("exit.png", 1.1f);
    SoundHandler::pauseBgMusic();
    return true;
}

// Keeps the caller's record itself, whereas `initGame` makes a copy.
void GameScreen::setMoves(Moves* record) {
    moves = record;
}

void GameScreen::addBackAndBoardImage() {
    addSprite(this, "home_bg.jpg", {.at = centreOf(this)});
    board = addChild(make<Board>(), boardZOrder);
    if (!board)
        return;

    const float topBarHeight = loadPicture("back.png").getSize().height;
    const float besideBoard = 2 * boardMargin;
    // Height that the board can't use: both margins (26) and four gaps (40) make 66, plus the top
    // bar, a panel above and one below, and 17 more for board choice 2. The smaller of the two
    // remaining lengths sets the cell size, so the board fits both ways.
    const float aboveAndBelow =
        besideBoard + topBarHeight + 2 * PlayerInfo::defaultSize.height + 4 * panelGap + boardTopOffset();
    const Size visible = visibleRect().size;
    cellSize = std::min(visible.width - besideBoard, visible.height - aboveAndBelow) / Board::squaresPerSide;

    board->loadBoard(cellSize, Board::picture);
    board->setPosition(winSize().centre());
    boardOrigin = winSize().centre() - board->getBoardSize().centre();
    // Must be read before the scale drops to 0, since `ZoomOutAnimation` grows the board back to
    // this value.
    boardScale = board->getScale();
    board->setScale(0);
}

// Walks the seats from the user's own, which gets the bottom left corner. Key and position advance
// together, so each panel gets the corner that belongs to its seat for this number of players.
void GameScreen::initLocalGame(PlayerStatus* status, PlayerColor color) {
    GameHandler* handler = GameHandler::getInstance();
    handler->setIsMultiplayerGame(false);
    const int seatCount = GameStatics::getPlayerCount(status);
    auto* record = make<Moves>();
    record->setU(status->getW());

    std::vector<PlayerInfo*> panels;
    firebase::VariantMap entries;
    std::string seatKey = status->getW();
    PlayerPosition position = BOTTOM_LEFT;
    for (int index = 0; index < seatCount; ++index) {
        entries[seatTable[index].key] = make<Player>()->toMap();
        PlayerInfo* panel = panels.emplace_back(make<PlayerInfo>());
        // Against the computer only the first seat of the walk is human: with four seats, indexes
        // 1 to 3 are computers.
        panel->setPlayerType(handler->getGameMode() == COMPUTER_MODE && index > 0 ? COMPUTER_PLAYER
                                                                                  : HUMAN_PLAYER);
        panel->setPlayerColor(GameStatics::getPlayerColor(color, BOTTOM_LEFT, position));
        panel->setPlayerId(seatKey);
        panel->setPlayerPos(position);
        panel->setDetails(GameStatics::getListedDetails(status, seatKey));
        GameStatics::initMovesForBase(record, panel, handler->getPlayerTokenCount(), seatCount);
        seatKey = GameStatics::getNextPlayerId(seatKey, seatCount);
        position = GameStatics::getNextPlayerPosition(position, seatCount);
    }

    // `resetBoardMap` and `addTokens` ask the client for the key and the count, so all this comes
    // before `initGame`.
    matchClient->setPlayerStatus(status);
    matchClient->setPlayerKey(status->getW());
    matchClient->setC_user(record->getU());
    matchClient->setCurrentMove(record);
    matchClient->setPlayerCount(seatCount);
    matchClient->setMatchType(GameStatics::getMatchType(status));
    matchClient->setP(recordFrom<P>(entries));
    initGame(color, panels, record);
}

// The record must not be null. The screen plays on its own copy, while in a local game the client
// holds the one passed in.
void GameScreen::initGame(PlayerColor color, const std::vector<PlayerInfo*>& panels, const Moves* record) {
    moves = make<Moves>(*record);
    seats.assign(panels.begin(), panels.end());
    userColour = color;
    resetBoardMap();
    setupLocalRules();
    if (!Storage::showSafeZone())
        hideSafeZones();
    if (GameHandler::getInstance()->getGameMode() == COMPUTER_MODE)
        updateComputerGamePlayerCount();
    animateOnGameStart();
    if (Storage::isNewUser())
        Storage::setNewUser(false);
}

void GameScreen::setupLocalRules() {
    mustKill = Storage::mustKill();
}

// Sets `userCorner`, which `addTokens` needs for the colours, and hands the turned map to the game
// handler, where `addDebug` looks up squares.
void GameScreen::resetBoardMap() {
    userCorner = GameStatics::getPlayerPosition(matchClient->getPlayerKey(), matchClient->getPlayerCount());
    board->rotateBoardFieldMap(userCorner);
    GameHandler::getInstance()->setBoardFieldMap(board->getBoardFieldMap());
}

// Changes the picture alone: a plain block of 95% of the cell's side covers each star, and no rule
// is touched.
void GameScreen::hideSafeZones() {
    for (const int cell : starCells)
        addBlock(this, getPositionForIndex(cell), 0.95f * cellSize)->setColor(plainCellColor);
}

void GameScreen::addDebug() {
    for (int cell = 1; cell <= lastCell; ++cell) {
        const Vec3 square = GameHandler::getInstance()->getFieldPositionWithId(cell);
        addBlock(this, getPositionForIndex(cell), 0.95f * cellSize)
            ->addLabel(fmt::format("{}\n{},{}", cell, square.y, square.x));
    }
}

void GameScreen::animateOnGameStart() {
    addTokens();
    addPlayers();
    onDiceRollAvailable();
    ZoomOutAnimation();
}

// Grows the board from the scale of 0 that `addBackAndBoardImage` left to its full scale.
void GameScreen::ZoomOutAnimation() {
    board->rotateGameBoard(userColour);
    board->runAction(act::scaleTo(0.2f, boardScale));
}

void GameScreen::addTokens() {
    const int seatCount = matchClient->getPlayerCount();
    for (const Seat& seat : seatTable)
        for (int slot = 0; slot < tokensPerSeat; ++slot) {
            const int id = seat.tokenId(slot);
            // `noCell` in the record means that the token isn't in this game. Tokens that already
            // have a sprite are passed over, so a repeated call adds just the missing ones.
            if (!moves || moves->get(tokenKey(id)).AsInt64() == noCell || getTokenForId(id))
                continue;
            const PlayerPosition corner = seat.corner(seatCount);
            auto* token = addChild(make<TokensInfo>());
            token->initToken(id, seat.tokenKeys[slot],
                             GameStatics::getPlayerColor(userColour, userCorner, corner), cellSize);
            token->setPlayerPosition(corner);
            // A device that joins a match under way finds tokens on the track: the yard comes from the seat.
            token->setBaseFieldId(seat.yardCell(slot, seatCount));
            token->setFieldId(token->getBaseFieldId());
        }
    // Each new token stands in its yard until this gives it the record's cell; sizes depend on who
    // shares a cell, so they come last.
    resetPlayers(moves);
    resizeTokensAtFieldId();
}

void GameScreen::addPlayers() {
    const GameHandler* handler = GameHandler::getInstance();
    const GameMode mode = handler->getGameMode();
    const Size boardSize = board->getBoardSize();
    const Size area{boardSize.width + 2 * boardMargin, boardSize.height + 2 * boardMargin + boardTopOffset()};
    const Vec2 offset{mode == MULTIPLAYER_MODE ? 15.0f : -4.0f, panelGap};

    for (PlayerInfo* panel : seats) {
        // A panel that is in a scene already has been set up, so a repeated call leaves it alone.
        if (panel->getParent())
            continue;
        addChild(panel);
        panel->setGameScreenInstance(this);
        panel->resetPosition(board->getPosition(), area, mode == LOCAL_MULTIPLAYER_MODE, offset,
                             PlayerInfo::defaultSize);
        panel->bindTokenOnTouch();
        if (!handler->getIsMultiplayerGame()) {
            // Local panels start with the last place, 4 in a game of four, and skip the online
            // steps below.
            panel->setCurrentRoundPosition(matchClient->getPlayerCount());
            continue;
        }
        if (panel == getPlayerWithId(matchClient->getPlayerKey()))
            panel->showEmojisIcon();
        const P* entries = matchClient->getP();
        // A seat without an entry keeps the player type it came with.
        const Player* entry = entries ? entries->getPlayer(panel->getPlayerId()) : nullptr;
        if (entry && entry->getB() == playedByComputer)
            panel->setPlayerType(COMPUTER_PLAYER);
    }
}

void GameScreen::onPause() {
    matchClient->onDisconnected();
}

void GameScreen::onResume() {
    matchClient->onConnected();
}

} // namespace zimo
