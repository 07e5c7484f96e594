#include "app/AppHelper.h"

#include "backend/FireBaseAuth.h"
#include "backend/FireBaseDB.h"
#include "ui/Random.h"
#include "ui/Utility.h"

#include <array>

namespace zimo {
namespace {

constexpr std::array videoRewards{1000, 2000, 3000, 4000};

} // namespace

void AppHelper::updateConnectionState(bool isConnected) {
    connected = isConnected;
    Utility::setIsInternetConnectionOn(isConnected);
}

void AppHelper::awardCoinsToUser() {
    // A copy, since the popup may close and clear its callback while it runs.
    if (const auto waiting = dailyRewardVideoCallback ? dailyRewardVideoCallback : spinRewardVideoCallback) {
        waiting(0);
        return;
    }
    const std::string uid = FireBaseAuth::getInstance()->getCurrentUserId();
    if (!uid.empty())
        FireBaseDB::getInstance()->updateWinCoins(uid, videoRewards[Random::nextInt(videoRewards.size())]);
}

} // namespace zimo
