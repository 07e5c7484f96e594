/*
 * Keeps whole records as JSON text under one key each, and builds the accessors on three helpers:
 * two that read and one that writes. An empty text stands for no record, which is how clearing and
 * reading agree.
 */
#include "ui/Storage.h"

#include "records/Config.h"
#include "records/DailyBonus.h"
#include "records/SpinInfo.h"
#include "records/User.h"
#include "records/UserStats.h"

namespace zimo {
namespace {

constexpr auto statsKey = "userStats";
constexpr auto userKey = "user_data";
constexpr auto configKey = "config_data";
constexpr auto dailyRewardKey = "dailyReward";
constexpr auto spinInfoKey = "spinInfo";

// Each player count has a key of its own; 4 gives "preferences_lastUsedBetId_4".
std::string lastUsedBetKey(int playerCount) {
    return "preferences_lastUsedBetId_" + std::to_string(playerCount);
}

template <class Record>
Record* storedOrDefault(const char* key) {
    // The record is parsed even from an empty text, so the caller gets an object in either case.
    auto* record = engine::make<Record>();
    record->fromJson(Storage::getStringForKey(key));
    return record;
}

template <class Record>
Record* storedOrNull(const char* key) {
    // The test comes before the parse, since a parsed record no longer shows whether anything was
    // stored.
    return Storage::getStringForKey(key).empty() ? nullptr : storedOrDefault<Record>(key);
}

// Null is written as an empty text, which storedOrNull reads as null and storedOrDefault as a
// fresh record.
void store(const char* key, const Reflection* record) {
    Storage::setStringForKey(key, record ? record->toJson() : "");
}

} // namespace

int Storage::getLastUsedBetId(int playerCount) {
    return getIntegerForKey(lastUsedBetKey(playerCount));
}

void Storage::setLastUsedBetId(int playerCount, int id) {
    setIntegerForKey(lastUsedBetKey(playerCount), id);
}

UserStats* Storage::getUserStats() {
    return storedOrNull<UserStats>(statsKey);
}

User* Storage::getUser() {
    return storedOrNull<User>(userKey);
}

Config* Storage::getConfig() {
    return storedOrNull<Config>(configKey);
}

DailyBonus* Storage::getDailyRewardData() {
    return storedOrDefault<DailyBonus>(dailyRewardKey);
}

SpinInfo* Storage::getSpinInfoData() {
    return storedOrDefault<SpinInfo>(spinInfoKey);
}

void Storage::setUserStats(const UserStats* stats) {
    store(statsKey, stats);
}

void Storage::setUser(const User* user) {
    store(userKey, user);
}

void Storage::setConfig(const Config* config) {
    store(configKey, config);
}

void Storage::setDailyRewardData(const DailyBonus* bonus) {
    store(dailyRewardKey, bonus);
}

void Storage::setSpinInfoData(const SpinInfo* spin) {
    store(spinInfoKey, spin);
}

// The user and config records stay. The values written for the room, its fee and the node equal
// the fallbacks of their getters, so these read as if they had not been set.
void Storage::resetUserData() {
    setUserStats(nullptr);
    setSavedRoom("");
    setSavedRoomFee(-1);
    setPSNode("");
}

} // namespace zimo
