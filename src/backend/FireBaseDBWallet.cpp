#include "backend/FireBaseDB.h"

#include "app/Constants.h"
#include "backend/ServerTimeSyncer.h"
#include "engine/core/CustomEvents.h"
#include "engine/core/Lifetime.h"
#include "records/DailyBonus.h"
#include "records/SpinInfo.h"
#include "records/UserStats.h"
#include "ui/Storage.h"
#include "ui/Toast.h"

#include <algorithm>
#include <limits>

namespace zimo {
namespace {

using firebase::Error;
using firebase::database::DataSnapshot;

UserStats* storedOrNew() {
    UserStats* stored = Storage::getUserStats();
    return stored ? stored : make<UserStats>();
}

/// The game adds to the counts that the server sends, and adds them up, so they must leave room for that.
std::int64_t believableCount(std::int64_t count) {
    return std::clamp<std::int64_t>(count, 0, std::numeric_limits<int>::max());
}

void storeReceived(UserStats* stats) {
    stats->setXp(believableCount(stats->getXp()));
    for (ModeStats* mode : {stats->getM(), stats->getCM()})
        for (const auto& [key, count] : mode->toMap())
            mode->set(key, believableCount(count.AsInt64()));
    Storage::setUserStats(stats);
}

void onCoinsChanged(const DataSnapshot& snapshot) {
    if (!snapshot.value.IsInt64())
        return;
    const std::int64_t coins = snapshot.value.AsInt64();
    if (const UserStats* stored = Storage::getUserStats(); stored && coins > stored->getC()) {
        const auto gain = static_cast<std::uint64_t>(coins) - static_cast<std::uint64_t>(stored->getC());
        CoinToast::showToast("You got " + std::to_string(gain) + " coins.", false);
    }
    UserStats* stats = storedOrNew();
    stats->setC(coins);
    Storage::setUserStats(stats);
    postEvent(events::coinUpdate);
}

void onOnlineStatsChanged(const DataSnapshot& snapshot) {
    if (!snapshot.value.IsMap())
        return;
    UserStats* stats = storedOrNew();
    stats->setM(recordFrom<ModeStats>(snapshot.value));
    storeReceived(stats);
}

/// The part of the stored statistics that the device alone changes; empty when none are stored.
firebase::VariantMap storedProgress() {
    const UserStats* stats = Storage::getUserStats();
    if (!stats)
        return {};
    firebase::VariantMap progress{{"l", stats->getL()}, {"xp", stats->getXp()}};
    if (stats->getCM())
        progress[nodes::computerStats] = stats->getCM()->toMap();
    return progress;
}

void onStatsUpdated(const firebase::VariantMap& uploaded, Error error) {
    // Games played while the write waited for the server still have to be uploaded.
    if (error == Error::None && uploaded == storedProgress())
        Storage::setStatsUpdateAvailable(false);
}

/// Stores a claim as made, and gives back what it replaced. It is stored with the credit, so that a run
/// that ends before the credit's answer neither loses the reward nor offers it again.
std::string recordDailyReward(int day) {
    DailyBonus* bonus = Storage::getDailyRewardData();
    std::string before = bonus->toJson();
    bonus->setDC(day);
    bonus->setT(ServerTimeSyncer::getInstance()->nowMs());
    Storage::setDailyRewardData(bonus);
    return before;
}

std::string recordSpin(int spinCount) {
    SpinInfo* spin = Storage::getSpinInfoData();
    std::string before = spin->toJson();
    spin->setSC(spinCount);
    spin->setT(ServerTimeSyncer::getInstance()->nowMs());
    Storage::setSpinInfoData(spin);
    return before;
}

template <class Record>
void restore(const std::string& json, void (*store)(const Record*)) {
    auto* record = make<Record>();
    record->fromJson(json);
    store(record);
}

} // namespace

firebase::database::DatabaseReference FireBaseDB::statsOf(const std::string& uid) const {
    return root.Child(nodes::stats).Child(uid);
}

void FireBaseDB::setUserLogInListener(const std::string& uid) {
    // Credits that an earlier run left on their way.
    if (!uid.empty())
        credits.resume(statsOf(uid), uid);
    setUserCoinsListener(uid);
    setMultiPlayerStatsListener(uid);
}

void FireBaseDB::removeUserLogInListener() {
    removeUserCoinsListener();
    removeMultiPlayerStatsListener();
}

void FireBaseDB::setUserCoinsListener(const std::string& uid) {
    if (!uid.empty())
        coinsListener.start(statsOf(uid).Child(nodes::coins), onCoinsChanged);
}

void FireBaseDB::setMultiPlayerStatsListener(const std::string& uid) {
    if (!uid.empty())
        statsListener.start(statsOf(uid).Child(nodes::onlineStats), onOnlineStatsChanged);
}

void FireBaseDB::fetchUserStats() {
    const std::string uid = currentUid();
    if (uid.empty() || Storage::getUserStats())
        return;
    statsOf(uid).GetValue(onEngineThread([this, uid](const firebase::Result<DataSnapshot>& result) {
        if (result.Succeeded() && uid == currentUid())
            onUserStatsFetched(result.value->value);
    }));
}

void FireBaseDB::onUserStatsFetched(const firebase::Variant& value) {
    const auto stats = recordFrom<UserStats>(value);
    storeReceived(stats);
    if (!value.IsMap())
        statsOf(currentUid()).UpdateChildren(stats->toMap());
}

void FireBaseDB::updateStats() {
    const std::string uid = currentUid();
    const firebase::VariantMap progress = storedProgress();
    if (!Storage::getStatsUpdateAvailable() || progress.empty() || uid.empty())
        return;
    statsOf(uid).UpdateChildren(progress, onEngineThread(std::bind_front(onStatsUpdated, progress)));
}

void FireBaseDB::updateMultiplayerGameStats(const firebase::VariantMap& children) {
    if (const std::string uid = currentUid(); !uid.empty())
        statsOf(uid).UpdateChildren(children);
}

void FireBaseDB::updateWinCoins(const std::string& uid, std::int64_t delta) {
    if (canCredit(uid))
        credits.add(statsOf(uid), uid, delta, {});
}

bool FireBaseDB::canCredit(const std::string& uid) {
    // The server adds it to what it holds: a credit computed from the device's copy would undo whatever
    // changed the wallet meanwhile, such as a fee or another credit.
    return Storage::getUserStats() && !uid.empty();
}

void FireBaseDB::claim(int coins, const std::function<std::string()>& record,
                       std::function<void(const std::string&)> undo, const char* paidEvent) {
    const std::string uid = currentUid();
    if (!canCredit(uid))
        return;
    credits.add(statsOf(uid), uid, coins,
                [before = record(), undo = std::move(undo), paidEvent](Error error) {
                    // A credit that waits for a later run or sign-in is still paid then.
                    if (error == Error::Denied || error == Error::Invalid)
                        undo(before);
                    postEvent(error == Error::None ? paidEvent : events::fail);
                });
}

void FireBaseDB::claimDailyReward(int coins, int day) {
    claim(
        coins, [day] { return recordDailyReward(day); },
        [](const std::string& before) { restore<DailyBonus>(before, Storage::setDailyRewardData); },
        events::dailyReward);
}

void FireBaseDB::claimSpinWheelReward(int coins, int spinCount) {
    claim(
        coins, [spinCount] { return recordSpin(spinCount); },
        [](const std::string& before) { restore<SpinInfo>(before, Storage::setSpinInfoData); },
        events::spinReward);
}

} // namespace zimo
