/*
 * Converts between seat keys, corners, colours and node names, keeping no state of its own:
 * answers come from the seat table, the records passed in, and the stored settings and profile.
 * Most seat functions resolve their key with findSeat and fall back to a default when it names no
 * seat, while the node names are found by scanning the table. Turn order wraps at the seats in
 * play, but getPlayerColor wraps at the four corners.
 */
#include "game/GameStatics.h"

#include "game/GameHandler.h"
#include "game/seat/PlayerInfo.h"
#include "records/Moves.h"
#include "records/P.h"
#include "records/PlayerStatus.h"
#include "records/Room.h"
#include "records/User.h"
#include "ui/Storage.h"

#include <algorithm>

namespace zimo {

namespace {

constexpr int cornerCount = 4;

// Any count other than 3 or 4 is a two-player match, including the 0 passed for a null room.
MatchType matchTypeFor(std::int64_t seatCount) {
    return seatCount == 4 ? FOUR_PLAYER_MATCH : seatCount == 3 ? THREE_PLAYER_MATCH : TWO_PLAYER_MATCH;
}

/// Looks a seat up by one of its names and returns another.
std::string translate(std::string_view name, const char* Seat::*from, const char* Seat::*to) {
    for (const Seat& seat : seatTable)
        if (name == seat.*from)
            return seat.*to;
    return " ";
}

} // namespace

BoardFieldType GameStatics::getFieldTypeById(int id) {
    return cellKind(id, GameHandler::getInstance()->getIsMultiplayerGame() || Storage::showSafeZone());
}

int GameStatics::getPlayerCount(const PlayerStatus* status) {
    // Clamped as 64 bits before narrowing, so a huge stored number cannot wrap to a wrong count.
    return status ? static_cast<int>(std::clamp<std::int64_t>(status->getP(), 0, maxSeats)) : 1;
}

MatchType GameStatics::getMatchType(const PlayerStatus* status) {
    return matchTypeFor(getPlayerCount(status));
}

MatchType GameStatics::getMatchType(const Room* room) {
    return matchTypeFor(room ? room->getN() : 0);
}

PlayerPosition GameStatics::getPlayerPosition(std::string_view seatKey, int seatCount) {
    const Seat* seat = findSeat(seatKey);
    return seat ? seat->corner(seatCount) : BOTTOM_LEFT;
}

std::string GameStatics::getNextPlayerId(std::string_view seatKey, int seatCount) {
    const Seat* seat = findSeat(seatKey);
    const int next = seat ? seat->index + 1 : 0;
    // With two seats, index 1 gives next = 2 and wraps to the first seat. The modulo keeps a seat
    // beyond seatCount inside the table, and an unknown key gives the first seat.
    return seatTable[next == seatCount ? 0 : next % maxSeats].key;
}

PlayerPosition GameStatics::getNextPlayerPosition(PlayerPosition position, int seatCount) {
    if (position == BOTTOM_LEFT && seatCount == 2)
        return TOP_RIGHT;
    return position >= BOTTOM_RIGHT ? BOTTOM_LEFT : static_cast<PlayerPosition>(position + 1);
}

std::string GameStatics::getNextPlayer(const P* seats, int matchType, std::string_view seatKey) {
    const Seat* current = findSeat(seatKey);
    if (!current || matchType < TWO_PLAYER_MATCH || matchType > FOUR_PLAYER_MATCH)
        return {};
    // Relies on each match type being one less than its seat count.
    const int seatCount = matchType + 1;
    if (current->index >= seatCount)
        return {};
    // Stops short of a full round, so the current seat is never its own successor. With three
    // seats, index 2 tries 0 and then 1.
    for (int step = 1; step < seatCount; ++step) {
        const char* key = seatTable[(current->index + step) % seatCount].key;
        // In larger matches a seat without an entry is skipped, so null seats give an empty result
        // there.
        const Player* entry = seats ? seats->getPlayer(key) : nullptr;
        // With two seats the other one is taken to play until its entry says otherwise.
        if (entry ? entry->getS() == SEAT_ACTIVE : matchType == TWO_PLAYER_MATCH)
            return key;
    }
    return {};
}

PlayerColor GameStatics::getPlayerColor(PlayerColor base, PlayerPosition from, PlayerPosition to) {
    // Adding cornerCount keeps the remainder from going negative: base 0, from 3 to 1, gives (0 -
    // 2 + 4) % 4 = 2.
    return getColorFromOrdinal((base + (to - from) + cornerCount) % cornerCount);
}

PlayerColor GameStatics::getColorFromOrdinal(int ordinal) {
    // Anything out of range becomes BLUE, so getNextColor has to wrap to RED before it calls this.
    return ordinal >= RED && ordinal < BLUE ? static_cast<PlayerColor>(ordinal) : BLUE;
}

PlayerColor GameStatics::getNextColor(PlayerColor color) {
    return color >= BLUE ? RED : getColorFromOrdinal(color + 1);
}

std::vector<std::string> GameStatics::getNameAndAvtarById(const PlayerStatus* status,
                                                          std::string_view seatKey) {
    // A null status also goes this way and comes back as an empty vector.
    if (!status || seatKey != status->getW())
        return getListedDetails(status, seatKey);
    if (const User* user = Storage::getUser())
        return {user->getN(), user->getA(), user->getC()};
    // Without a stored profile the result still has three elements, all empty.
    return {"", "", ""};
}

std::vector<std::string> GameStatics::getListedDetails(const PlayerStatus* status, std::string_view seatKey) {
    const Seat* seat = findSeat(seatKey);
    if (!status || !seat)
        return {};
    // Field names count seats from one: index 0 reads "n1", "av1" and "c1".
    const auto field = [&](const char* name) {
        return status->get(name + std::to_string(seat->index + 1)).AsString();
    };
    return {field("n"), field("av"), field("c")};
}

std::string GameStatics::getChatNodeForPlyrId(std::string_view seatKey) {
    return translate(seatKey, &Seat::key, &Seat::chatNode);
}

std::string GameStatics::getPlyrIdForChatNode(std::string_view nodeKey) {
    return translate(nodeKey, &Seat::chatNode, &Seat::key);
}

std::string GameStatics::getStateNodeForPlayrId(std::string_view seatKey) {
    return translate(seatKey, &Seat::key, &Seat::stateNode);
}

// Both pointers must be set, as neither is checked.
void GameStatics::initMovesForBase(Moves* moves, const PlayerInfo* panel, int tokenCount, int seatCount) {
    const Seat* seat = findSeat(panel->getPlayerId());
    // Too large a count writes nothing at all, which keeps the loop within the seat's token keys.
    if (!seat || tokenCount > tokensPerSeat)
        return;
    for (int slot = 0; slot < tokenCount; ++slot)
        moves->set(seat->tokenKeys[slot], std::int64_t{seat->yardCell(slot, seatCount)});
}

} // namespace zimo
