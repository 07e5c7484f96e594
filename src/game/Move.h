/*
 * Wraps one Candidate in a Ref, so that a move worked out by the rules can be held by reference.
 * Each setter changes its own field alone: a new destination recalculates neither the steps nor
 * the priority.
 */
#pragma once

#include "app/EngineNames.h"
#include "engine/core/Ref.h"
#include "game/rules/MoveRules.h"

namespace zimo {

/// One candidate move of one token.
class Move : public Ref {
public:
    // With no argument the move is invalid: token id and steps are -1 and the priority is
    // PRIORITY_INVALID.
    explicit Move(const Candidate& values = {}) : candidate(values) {}

    int getTokenId() const { return candidate.tokenId; }
    void setTokenId(int id) { candidate.tokenId = id; }
    int getSourceFieldId() const { return candidate.from; }
    void setSourceFieldId(int cell) { candidate.from = cell; }
    int getDestinationFieldId() const { return candidate.to; }
    void setDestinationFieldId(int cell) { candidate.to = cell; }
    int getMovingSpaces() const { return candidate.steps; }
    void setMovingSpaces(int steps) { candidate.steps = steps; }
    Priority getPriority() const { return candidate.priority; }
    void setPriority(Priority priority) { candidate.priority = priority; }

private:
    Candidate candidate;
};

} // namespace zimo
