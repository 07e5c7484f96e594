/*
 * Keeps the connection state that other code asks for, and decides who gets the reward for a
 * watched video.
 */
#include "app/AppHelper.h"

#include "backend/FireBaseAuth.h"
#include "backend/FireBaseDB.h"
#include "engine/scene/Director.h"
#include "ui/Random.h"
#include "ui/Utility.h"

#include <array>
#include <utility>

namespace zimo {
namespace {

constexpr std::array videoRewards{1000, 2000, 3000, 4000};

} // namespace

AppHelper::AppHelper() {
    const Rect visible = director().getVisibleRect();
    calculationSize = {visible.right(), visible.top()};
}

AppHelper* AppHelper::getInstance() {
    if (!mAppHelper)
        mAppHelper = new AppHelper();
    return mAppHelper;
}

void AppHelper::destroyInstance() {
    // The pointer is cleared before the destructor runs, so a later `getInstance` makes a new
    // object.
    delete std::exchange(mAppHelper, nullptr);
}

void AppHelper::updateConnectionState(bool isConnected) {
    // A true report alone does not make `isConnectedToInternet` true; the last ping must have
    // succeeded as well.
    setConnected(isConnected);
    Utility::setIsInternetConnectionOn(isConnected);
}

void AppHelper::awardCoinsToUser() {
    // A copy, since the popup may close and clear its callback while it runs.
    if (const auto waiting = dailyRewardVideoCallback ? dailyRewardVideoCallback : spinRewardVideoCallback) {
        // The popup takes over the reward, so no coins are added here.
        waiting(0);
        return;
    }
    const std::string uid = FireBaseAuth::getInstance()->getCurrentUserId();
    if (!uid.empty())
        FireBaseDB::getInstance()->updateWinCoins(uid, videoRewards[Random::nextInt(videoRewards.size())]);
}

} // namespace zimo
