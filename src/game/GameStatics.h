#pragma once

#include "game/rules/Seats.h"

#include <string>
#include <vector>

namespace zimo {

class Moves;
class P;
class PlayerInfo;
class PlayerStatus;
class Room;

/// Seat order, colours and cells, in the terms of the records. Engine thread only.
class GameStatics {
public:
    /// Star cells are safe online, and in a local game unless the preference says otherwise.
    static BoardFieldType getFieldTypeById(int id);
    static bool isBaseFieldId(int id) { return isYardCell(id); }
    static int getNextRedFieldById(int id) { return nextCell(id, RED); }
    static int getNextGreenFieldById(int id) { return nextCell(id, GREEN); }
    static int getNextYellowFieldById(int id) { return nextCell(id, YELLOW); }
    static int getNextBlueFieldById(int id) { return nextCell(id, BLUE); }
    static int getPreviousRedFieldById(int id) { return previousCell(id, RED); }
    static int getPreviousGreenFieldById(int id) { return previousCell(id, GREEN); }
    static int getPreviousYellowFieldById(int id) { return previousCell(id, YELLOW); }
    static int getPreviousBlueFieldById(int id) { return previousCell(id, BLUE); }

    /// 1 for null; never more than the four seats there are.
    static int getPlayerCount(const PlayerStatus* status);
    static MatchType getMatchType(const PlayerStatus* status);
    static MatchType getMatchType(const Room* room);

    /// The seat's corner; the first one for a key that names no seat.
    static PlayerPosition getPlayerPosition(std::string_view seatKey, int seatCount);
    static std::string getNextPlayerId(std::string_view seatKey, int seatCount);
    static PlayerPosition getNextPlayerPosition(PlayerPosition position, int seatCount = maxSeats);
    /// The seat that moves after this one, skipping those that have left or finished; empty for nobody.
    static std::string getNextPlayer(const P* seats, int matchType, std::string_view seatKey);

    /// The colour at `to`, when `from` has the colour `base`.
    static PlayerColor getPlayerColor(PlayerColor base, PlayerPosition from, PlayerPosition to);
    static PlayerColor getColorFromOrdinal(int ordinal);
    static PlayerColor getNextColor(PlayerColor color);

    /// Name, avatar and country: the stored profile's for the status's own seat. Empty for an unknown key.
    static std::vector<std::string> getNameAndAvtarById(const PlayerStatus* status, std::string_view seatKey);
    /// The same, but for every seat what the status itself says.
    static std::vector<std::string> getListedDetails(const PlayerStatus* status, std::string_view seatKey);

    /// Each gives one blank for an unknown key.
    static std::string getChatNodeForPlyrId(std::string_view seatKey);
    static std::string getPlyrIdForChatNode(std::string_view nodeKey);
    static std::string getStateNodeForPlayrId(std::string_view seatKey);

    /// Puts the first `tokenCount` tokens of the panel's seat into their yard.
    static void initMovesForBase(Moves* moves, const PlayerInfo* panel, int tokenCount, int seatCount);
};

} // namespace zimo
