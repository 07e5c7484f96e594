#pragma once

#include "app/Singleton.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace zimo {

class BetRoom;

/// The rules about coins and rooms that several screens share. Engine thread only.
class CommonGameUtils : public Singleton<CommonGameUtils> {
public:
    /// Each kind of game has its own list of active bet rooms.
    enum BetRoomKind { twoPlayerRooms = 0, fourPlayerRooms = 1, friendsRooms = 2 };

    static bool isMultiPlayerModeActive() { return true; }

    /// A JSON object from "r" and a room's id to its entry fee.
    static std::string getDefaultBetRooms();
    /// The stored rooms, cheapest first, as autoreleased records.
    static std::vector<BetRoom*> getBetRooms(bool onlyActive, int kind = twoPlayerRooms);
    /// The fee stored under a key such as "r3"; empty when there is none.
    static std::string getBetAmount(const std::string& roomKey);

    /// Plain digits below the threshold, and from there on like "25K" or "1.2M".
    static std::string getCoinCountText(std::int64_t value, std::int64_t threshold);

    static constexpr std::size_t maxRoomIdDigits = 8;
    /// Whether the text has the form of a room id: one to eight digits.
    static bool isRoomId(std::string_view text);
    /// Five to eight digits.
    static std::string generateRoomId();
    /// Whether `ids` held the id already. It does afterwards.
    static bool isRoomIdActive(std::set<std::string>& ids, const std::string& id) {
        return !ids.insert(id).second;
    }
};

} // namespace zimo
