#pragma once

#include "app/EngineNames.h"
#include "engine/scene/Sprite.h"
#include "game/rules/MoveRules.h"

namespace zimo {

/// The picture of a colour's token, which is also its button on the set-up screen.
std::string tokenPicture(PlayerColor color);

/// A token on the board. It is a child of the game scene, named by its token key.
class TokensInfo : public Sprite {
public:
    /// A token that walks or may be chosen is drawn above all others.
    static constexpr int raisedZOrder = 16;
    static constexpr int ringTag = 200;

    bool init() { return setTexture(tokenPicture(RED)); }
    void initToken(int id, const std::string& key, PlayerColor tokenColor, float cellSize);
    void addTouchEvents();
    /// Places the token; z is its draw order at rest.
    void resetPosition(Vec3 place);

    /// While its ring pulses, a tap on the token reports its cell.
    void startTokenMoveAvailableAnimation();
    void stopTokenMoveAvailableAnimation();
    std::function<void(int cell)> onTokenTapped;

    const TokenState& getState() const { return state; }
    bool getCanMove() const { return canMove; }
    void setCanMove(bool value) { canMove = value; }
    int getTokenId() const { return state.id; }
    void setTokenId(int id) { state.id = id; }
    int getFieldId() const { return state.cell; }
    void setFieldId(int cell) { state.cell = cell; }
    int getBaseFieldId() const { return baseFieldId; }
    void setBaseFieldId(int cell) { baseFieldId = cell; }
    PlayerPosition getPlayerPosition() const { return static_cast<PlayerPosition>(state.track); }
    void setPlayerPosition(PlayerPosition corner) { state.track = corner; }
    PlayerColor getPlayerColor() const { return color; }
    void setPlayerColor(PlayerColor value) { color = value; }
    const std::string& getTokenName() const { return tokenName; }
    void setTokenName(std::string key) { tokenName = std::move(key); }
    bool getHome() const { return home; }
    void setHome(bool value) { home = value; }
    int getMovedSpaces() const { return state.movedSpaces; }
    void setMovedSpaces(int steps) { state.movedSpaces = steps; }

private:
    bool takes(const Touch& touch) const;

    TokenState state;
    int baseFieldId = noCell;
    PlayerColor color = RED;
    std::string tokenName;
    bool canMove = false;
    bool home = false;
    int restingZOrder = 0;
};

} // namespace zimo
