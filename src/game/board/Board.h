#pragma once

#include "engine/scene/Sprite.h"
#include "game/board/BoardField.h"

namespace zimo {

/// The board's picture, and which cell lies on which of its squares for the user's seat.
class Board : public Sprite {
public:
    static constexpr int squaresPerSide = 15;
    static constexpr const char* picture = "game_board_1.png";

    bool init() { return setTexture(picture); }
    /// Shows the picture at the scale that gives its cells this size.
    void loadBoard(float cellSize, const std::string& file);

    /// Turns the picture so that this colour's corner is at the bottom left.
    void rotateGameBoard(PlayerColor color);
    /// Turns the cells so that this corner's yard is at the bottom left. Any other value changes nothing.
    void rotateBoardFieldMap(int corner);
    void rotateMatrix0() { rotateBoardFieldMap(BOTTOM_LEFT); }
    void rotateMatrix270() { rotateBoardFieldMap(TOP_LEFT); }
    void rotateMatrix180() { rotateBoardFieldMap(TOP_RIGHT); }
    void rotateMatrix90() { rotateBoardFieldMap(BOTTOM_RIGHT); }
    /// New records of all cells; empty before the first `rotateBoardFieldMap`.
    BoardFieldMap getBoardFieldMap() const;

    Size getBoardSize() const { return boardSize; }
    void setBoardSize(Size size) { boardSize = size; }
    Size getBoardFieldSize() const { return boardFieldSize; }
    void setBoardFieldSize(Size size) { boardFieldSize = size; }

private:
    Size boardSize;
    Size boardFieldSize;
    int placement[squaresPerSide][squaresPerSide] = {};
};

} // namespace zimo
