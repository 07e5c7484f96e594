#pragma once

#include "app/EngineNames.h"
#include "engine/core/Geometry.h"

namespace zimo {

inline constexpr Size designSize{768, 1024};

/// The names of the custom events.
namespace events {
inline constexpr auto coinUpdate = "COIN_UPDATE";
inline constexpr auto roomIsFull = "ROOM_IS_FULL";
/// Its data is the query of the invite link, as text.
inline constexpr auto receivedRoomIdFromLink = "RECEIVED_ROOMID_FROMLINK";
inline constexpr auto dailyReward = "DAILY_REWARD_EVENT";
inline constexpr auto spinReward = "SPIN_REWARD_EVENT";
inline constexpr auto fail = "FAIL_EVENT";
} // namespace events

/// The names of the database's nodes.
namespace nodes {
inline constexpr auto config = "Cnf", betRooms = "Rm";
inline constexpr auto profiles = "U", stats = "S", mapping = "Mapping";
/// Under a player's statistics.
inline constexpr auto coins = "c", onlineStats = "M", computerStats = "CM";
/// In the lobby database.
inline constexpr auto rooms = "R", playerStatus = "ps", matching = "M";
inline constexpr auto command2 = "cmd", command3 = "cmd3P", command4 = "cmd4";
inline constexpr auto games = "G";
/// Under a match; `players` and `winners` lie under its `info`.
inline constexpr auto state = "s", moves = "M", dice = "D", chat = "C", info = "O";
inline constexpr auto players = "P", winners = "W";
} // namespace nodes

/// The keys of the map that starts an online game. The room dialogs use `roomId` and `betRoomId` too.
namespace startKeys {
inline constexpr auto lobbyName = "lobbyName", playerCount = "playerCount";
inline constexpr auto betRoomId = "betRoomId", betRoom = "betRoom", roomId = "roomId";
inline constexpr auto challengeMode = "challenge_mode", challengeAction = "challenge_action";
inline constexpr auto matchId = "mathId", currentPlayerId = "cPId";
} // namespace startKeys

/// The values of `startKeys::challengeAction`.
inline constexpr int createRoomAction = 0, joinRoomAction = 1;
/// The values of `startKeys::lobbyName`: for two players, and for three or four.
inline constexpr auto lobby2 = "lobby2", lobby4 = "lobby4";

inline constexpr int builtInAvatarCount = 20;
/// An avatar that is a social network's picture is this, followed by the person's id.
inline constexpr auto socialAvatarPrefix = "fb_";

} // namespace zimo
