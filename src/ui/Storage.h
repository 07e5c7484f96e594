/*
 * Declares the typed access to the stored preferences, most of it generated by two macros from a
 * list of getter, setter, key and fallback. The key is what ties a stored value to its getter: if
 * it is renamed, values saved under the old key are no longer found and the fallback applies.
 * Accessor names do not always follow their keys; isNewUser, for one, reads
 * "preference_firstTimeUser". The keys also mix the prefixes "preference_" and "preferences_", so
 * copy them exactly. Records and the bets of each player count do not fit the macros and have
 * functions of their own.
 */
#pragma once

#include "app/Singleton.h"
#include "ui/CommonGameUtils.h"
#include "ui/LanguageManager.h"
#include "ui/StorageWrapper.h"

namespace zimo {

// The accessors below only pass pointers to these, so the declarations suffice here and a record's
// header need not be included by everyone who reads a setting. Code that uses a record's members
// has to include its header.
class Config;
class DailyBonus;
class SpinInfo;
class User;
class UserStats;

// `Type` serves twice: as the type that the getter returns, and as part of the names it calls.
// `Bool` yields getBoolForKey and setBoolForKey, so a new type needs both functions as well as a
// type of that name. The fallback is pasted into the getter and evaluated on each call;
// tr("defaultName_P2") is thus looked up when the name is read, not when the program starts. The
// setter hands its value on without checking a range, which is left to the caller. Each use
// expands to two whole functions and takes no semicolon.
#define ZIMO_PREFERENCE(Type, getter, setter, key, fallback)                                                 \
    static Type getter() {                                                                                   \
        return get##Type##ForKey(key, fallback);                                                             \
    }                                                                                                        \
    static void setter(const Type& value) {                                                                  \
        set##Type##ForKey(key, value);                                                                       \
    }

/// A number of turns, whose setter ignores a value below 1.
#define ZIMO_TURN_COUNT(getter, setter, key, fallback)                                                       \
    static int getter() {                                                                                    \
        return getIntegerForKey(key, fallback);                                                              \
    }                                                                                                        \
    static void setter(int turns) {                                                                          \
        if (turns >= 1)                                                                                      \
            setIntegerForKey(key, turns);                                                                    \
    }

/// The stored preferences, one getter and one setter for each key. Nothing is cached, so a getter sees
/// every earlier write. Engine thread only.
class Storage : public StorageWrapper, public Singleton<Storage> {
public:
    // Settings.
    ZIMO_PREFERENCE(Bool, isSound, setSound, "soundState", true)
    ZIMO_PREFERENCE(Bool, isMusic, setMusic, "musicState", true)
    ZIMO_PREFERENCE(String, getGameModeOrder, setGameModeOrder, "preferences_gameModeOrder", "")
    ZIMO_PREFERENCE(Integer, getSelectedGameBoard, setSelectedGameBoard, "preferences_selectedGameBoard", 3)
    ZIMO_PREFERENCE(Bool, getShow4POption, setShow4POption, "preferences_show_4P_option", false)
    ZIMO_PREFERENCE(Bool, isDebugMode, setDebugMode, "preferences_debugMode", false)

    // The names and rules of local games.
    ZIMO_PREFERENCE(String, getP2Name, setP2Name, "nameP2", tr("defaultName_P2"))
    ZIMO_PREFERENCE(String, getP3Name, setP3Name, "nameP3", tr("defaultName_P3"))
    ZIMO_PREFERENCE(String, getP4Name, setP4Name, "nameP4", tr("defaultName_P4"))
    ZIMO_PREFERENCE(Integer, getSpawnValue, setSpawnValue, "preference_spawnValue", 6)
    ZIMO_PREFERENCE(Integer, getTokenCount, setTokenCount, "preference_tokenCount", 4)
    ZIMO_PREFERENCE(Bool, useSecondSpawnParentForTurn, setUseSecondSpawnParentForTurn,
                    "preference_useSecondSpawnParentForTurn", false)
    ZIMO_PREFERENCE(Bool, useSecondSpawnParent, setUseSecondSpawnParent, "preference_useSecondSpawnParent",
                    false)
    ZIMO_PREFERENCE(Bool, showSafeZone, setShowSafeZone, "preference_showSafeZone", true)
    ZIMO_PREFERENCE(Bool, consecutiveMainSpawnParentRollCutsCoin, setConsecutiveMainSpawnParentRollCutsCoin,
                    "preference_consecutiveMainSpawnParentRollCutsCoin", false)
    ZIMO_PREFERENCE(Bool, consecutiveMainSpawnParentRollTurnSkip, setConsecutiveMainSpawnParentRollTurnSkip,
                    "preference_consecutiveMainSpawnParentRollTurnSkip", true)
    ZIMO_PREFERENCE(Bool, consecutiveSixRollSpawnsToken, setConsecutiveSecondSpawnParentSpawnsToken,
                    "preference_consecutiveSecondSpawnParentSpawnsToken", false)
    ZIMO_PREFERENCE(Bool, getTurnOnKill, setTurnOnKill, "preference_getTurnOnKill", true)
    ZIMO_PREFERENCE(Bool, getTurnOnHome, setTurnOnHome, "preference_getTurnOnHome", true)
    ZIMO_PREFERENCE(Bool, mustKill, setMustKill, "preference_mustKill", false)
    ZIMO_TURN_COUNT(getInitialKickStartTurnCount, setInitialKickStartTurnCount,
                    "preference_initialKickStartTurnCount", 5)
    ZIMO_TURN_COUNT(getTurnsToStuckPlayerKickStarter, setTurnsToStuckPlayerKickStarter,
                    "preference_turnsToStuckPlayerKickStarter", 3)
    ZIMO_TURN_COUNT(getStuckPlayerKickStarterDuration, setStuckPlayerKickStarterDuration,
                    "preference_stuckPlayerKickStarterDuration", 3)

    // The player's progress. The "game state" is the computer's strength, 1 to 3.
    ZIMO_PREFERENCE(Integer, getGameState, setGameState, "preferences_gameState", 2)
    ZIMO_PREFERENCE(Bool, isNewUser, setNewUser, "preference_firstTimeUser", true)
    ZIMO_PREFERENCE(Bool, userLearnedTutorial, setUserLearnedTutorial, "preference_userLearnedTutorial",
                    false)
    ZIMO_PREFERENCE(Bool, getReviewed, setReviewed, "preference_reviewed", false)
    ZIMO_PREFERENCE(Integer, getWinCount, setWinCount, "preference_winCount", 0)
    ZIMO_PREFERENCE(Bool, getStatsUpdateAvailable, setStatsUpdateAvailable,
                    "preferences_statsUpdateAvailable", false)
    ZIMO_PREFERENCE(Bool, shouldMapUser, setMapUser, "preference_MapUser", false)
    ZIMO_PREFERENCE(String, getLastGameOverAnalyticsForGameId, setLastGameOverAnalyticsForGameId,
                    "preferences_LastGameOverAnalyticsForGameId", "")
    ZIMO_PREFERENCE(Bool, userJoinedOnFb, setUserJoinedOnFb, "preference_userJoinedOnFb", false)
    ZIMO_PREFERENCE(Bool, userLearnedTutorialVideo, setUserLearnedTutorialVideo,
                    "preferences_userLearnedTutorialVideo", false)

    // The online lobby.
    ZIMO_PREFERENCE(String, getBetRooms, setBetRooms, "preferences_betRooms",
                    CommonGameUtils::getDefaultBetRooms())
    ZIMO_PREFERENCE(String, getActiveBetRooms, setActiveBetRooms, "preferences_ActiveBetRoomsId", allBetRooms)
    ZIMO_PREFERENCE(String, getFourPlayerActiveBetRooms, setFourPlayerActiveBetRooms,
                    "preferences_FourPlayerActiveBetRoomsId", allBetRooms)
    ZIMO_PREFERENCE(String, getFriendsActiveBetRooms, setFriendsPlayerActiveBetRooms,
                    "preferences_FriendsActiveBetRoomsId", allBetRooms)
    ZIMO_PREFERENCE(Integer, getLastFriendsBetId, setLastFriendsBetId, "preferences_lastFriendsBetId", 0)
    ZIMO_PREFERENCE(Integer, getLastPlayedMode, setLastPlayedMode, "preference_lastPlayedMode", 0)
    ZIMO_PREFERENCE(String, getSavedMultiPlayerColor, setSavedMultiPlayerColor,
                    "preference_savedMultiPlayerTokenColor", "")
    ZIMO_PREFERENCE(String, getPSNode, setPSNode, "preference_PSNode", "")
    ZIMO_PREFERENCE(Integer, getLastRequestId, setLastRequestId, "preference_LastRequestId", -1)
    ZIMO_PREFERENCE(String, getRandomSearched, setRandomSearched, "preferences_RandomSearched", "")
    ZIMO_PREFERENCE(Double, getLastServerId, setLastServerId, "preferences_lastServerId", -1)
    ZIMO_PREFERENCE(String, getLastGameId, setLastGameId, "preferences_lastGameId", "")
    ZIMO_PREFERENCE(String, getSavedRoom, setSavedRoom, "preference_savedRoom", "")
    /// The matches that this device has settled, newest last, joined by "/": each its key, "#" and the coins
    /// credited for it.
    ZIMO_PREFERENCE(String, getSettledMatches, setSettledMatches, "preferences_settledMatches", "")
    /// A JSON array of {"uid", "answer"}: matches that an earlier run left before their end.
    ZIMO_PREFERENCE(String, getUnsettledMatches, setUnsettledMatches, "preferences_unsettledMatches", "")
    /// The credits of wallets that are not known to have landed, as `WalletCredits` writes them.
    ZIMO_PREFERENCE(String, getWaitingCredits, setWaitingCredits, "preferences_waitingCredits", "")
    ZIMO_PREFERENCE(Integer, getCreditsMade, setCreditsMade, "preferences_creditsMade", 0)
    /// Room seats that joins given up may hold, as `SeatHandBack` writes them.
    ZIMO_PREFERENCE(String, getSeatsToHandBack, setSeatsToHandBack, "preferences_seatsToHandBack", "")
    ZIMO_PREFERENCE(Float, getSavedRoomFee, setSavedRoomFee, "preferences_saved_room_fee", -1)

    static int getLastUsedBetId(int playerCount);
    // The bet is remembered for each player count separately, so a choice made for 2 players
    // leaves the one for 4 alone. The key is put together at run time, which is why this pair is
    // written out by hand. Its getter passes no fallback and relies on the one in StorageWrapper.
    static void setLastUsedBetId(int playerCount, int id);

    // Records, stored as JSON. A getter makes a new autoreleased record, and setting null forgets it.

    /// Null when none is stored.
    static UserStats* getUserStats();
    // Each call parses the text again, so two calls give two separate objects, and a change to one
    // reaches the store only through setUser. Hold the result in a RefPtr if it has to outlast the
    // current autorelease pool.
    static User* getUser();
    // Test the result before use: it is null until a config has been stored, and again after
    // setConfig(nullptr).
    static Config* getConfig();
    /// A record with its defaults when none is stored.
    static DailyBonus* getDailyRewardData();
    // As the result is an object either way, it cannot tell a caller whether anything was stored.
    static SpinInfo* getSpinInfoData();

    // Writes the record's JSON as it is at this moment; later changes to `stats` need another
    // call. resetUserData passes null here.
    static void setUserStats(const UserStats* stats);
    // Passing null is the way to forget the user, since resetUserData leaves this record in place.
    static void setUser(const User* user);
    static void setConfig(const Config* config);
    // After null, the getter returns a record with its defaults, not null as for the three above.
    static void setDailyRewardData(const DailyBonus* bonus);
    static void setSpinInfoData(const SpinInfo* spin);

    /// Forgets the statistics, room and match of the previous user.
    static void resetUserData();

private:
    // The fallback of the three lists of active rooms: until one is stored, its getter names the
    // ids 1 to 9, separated by commas. Changing it changes all three lists at once for devices
    // that have not stored their own. The getters above may use it before its declaration, because
    // member function bodies see the whole class.
    static constexpr auto allBetRooms = "1,2,3,4,5,6,7,8,9";
};

#undef ZIMO_PREFERENCE
#undef ZIMO_TURN_COUNT

} // namespace zimo
