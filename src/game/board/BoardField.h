/*
 * Holds one cell's id, kind and position, and finds its neighbours by passing the id to the track
 * rules. No neighbour is stored, so setId changes those answers at once, while kind and position
 * stay as they were set. BoardFieldMap keeps such records by cell id.
 */
#pragma once

#include "app/EngineNames.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "game/rules/Tracks.h"

#include <map>

namespace zimo {

/// One cell of the board. Its position is its column, its row from the top, and its drawing depth.
class BoardField : public Ref {
public:
    static BoardField* create(int id, BoardFieldType kind, Vec3 position) {
        return make<BoardField>(id, kind, position);
    }
    bool init(int cell, BoardFieldType type, Vec3 square) {
        id = cell;
        kind = type;
        position = square;
        return true;
    }

    int getId() const { return id; }
    void setId(int cell) { id = cell; }
    BoardFieldType getBoardFieldType() const { return kind; }
    void setBoardFieldType(BoardFieldType type) { kind = type; }
    Vec3 getPosCordinates() const { return position; }
    void setPosCordinates(Vec3 square) { position = square; }

    int getNextFieldId(int track) const { return nextCell(id, track); }
    int getPreviousFieldId(int track) const { return previousCell(id, track); }
    // Stays on the ring even at a cell where one track turns into its home column.
    int getNoHomeNextFieldId() const { return nextRingCell(id); }
    int getAttackingPreviousFieldId() const { return previousRingCell(id); }

private:
    int id = noCell;
    BoardFieldType kind = NORMAL;
    Vec3 position;
};

using BoardFieldMap = std::map<int, RefPtr<BoardField>>;

} // namespace zimo
