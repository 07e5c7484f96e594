/*
 * Lays the cells out on a grid of squares for one seat, and scales and turns the picture beneath
 * them. Picture and cells turn separately, through rotateGameBoard and rotateBoardFieldMap, so
 * both need matching seats for the records to fit the drawn cells. getBoardFieldMap then makes
 * records from the current placement.
 */
#include "game/board/Board.h"

#include "game/GameStatics.h"

namespace zimo {

namespace {

constexpr int side = Board::squaresPerSide;

/// The cell on each square of the unturned board, from the top left; 0 where there is none.
// clang-format off
constexpr int unturnedCells[side][side] = {
    { 0,  0,  0,  0,  0,  0, 24, 25, 26,  0,  0,  0,  0,  0,  0},
    { 0,  0,  0,  0,  0,  0, 23, 65, 27,  0,  0,  0,  0,  0,  0},
    { 0,  0, 83, 84,  0,  0, 22, 66, 28,  0,  0, 88, 87,  0,  0},
    { 0,  0, 82, 81,  0,  0, 21, 67, 29,  0,  0, 85, 86,  0,  0},
    { 0,  0,  0,  0,  0,  0, 20, 68, 30,  0,  0,  0,  0,  0,  0},
    { 0,  0,  0,  0,  0,  0, 19, 69, 31,  0,  0,  0,  0,  0,  0},
    {13, 14, 15, 16, 17, 18,  0, 70,  0, 32, 33, 34, 35, 36, 37},
    {12, 59, 60, 61, 62, 63, 64,  0, 76, 75, 74, 73, 72, 71, 38},
    {11, 10,  9,  8,  7,  6,  0, 57,  0, 44, 43, 42, 41, 40, 39},
    { 0,  0,  0,  0,  0,  0,  5, 56, 45,  0,  0,  0,  0,  0,  0},
    { 0,  0,  0,  0,  0,  0,  4, 55, 46,  0,  0,  0,  0,  0,  0},
    { 0,  0, 78, 77,  0,  0,  3, 54, 47,  0,  0, 89, 90,  0,  0},
    { 0,  0, 79, 80,  0,  0,  2, 53, 48,  0,  0, 92, 91,  0,  0},
    { 0,  0,  0,  0,  0,  0,  1, 52, 49,  0,  0,  0,  0,  0,  0},
    { 0,  0,  0,  0,  0,  0, 58, 51, 50,  0,  0,  0,  0,  0,  0},
};
// clang-format on

int cellOnSquare(int row, int column, int corner) {
    constexpr int last = side - 1;
    // Row 11, column 2 holds 78 unturned. For TOP_LEFT it reads row 2, column 3 and gets 84, so
    // the top left yard lands at the bottom left.
    switch (corner) {
    case TOP_LEFT: return unturnedCells[column][last - row];
    case TOP_RIGHT: return unturnedCells[last - row][last - column];
    case BOTTOM_RIGHT: return unturnedCells[last - column][row];
    default: return unturnedCells[row][column];
    }
}

} // namespace

void Board::loadBoard(float cellSize, const std::string& file) {
    setTexture(file);
    boardFieldSize = {cellSize, cellSize};
    boardSize = boardFieldSize * side;
    // Only the width sets the scale: cells of 40 make a board 600 wide, so a picture 1200 wide
    // gets 0.5.
    setScale(boardSize.width / getContentSize().width);
}

void Board::rotateGameBoard(PlayerColor color) {
    // The modulo turns a full circle into 0: colour value 0 gives 0 degrees, 1 gives 270.
    if (color >= RED && color <= BLUE)
        setRotation((360 - 90 * color) % 360);
}

void Board::rotateBoardFieldMap(int corner) {
    if (corner < BOTTOM_LEFT || corner > BOTTOM_RIGHT)
        return;
    // Every square is read from the unturned table, so repeated calls do not add up.
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column)
            placement[row][column] = cellOnSquare(row, column, corner);
}

BoardFieldMap Board::getBoardFieldMap() const {
    BoardFieldMap fields;
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column)
            if (const int id = placement[row][column]) {
                // Depth grows with the row, so what stands lower on the board is drawn in front.
                const Vec3 square{float(column), float(row), float(getLocalZOrder() + row)};
                fields[id] = BoardField::create(id, GameStatics::getFieldTypeById(id), square);
            }
    return fields;
}

} // namespace zimo
