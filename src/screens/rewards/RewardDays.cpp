/*
 * Compares stored server times with the current one in whole days, to find the ladder's day on
 * offer and today's spin count.
 */
#include "screens/rewards/RewardDays.h"

#include "backend/ServerTimeSyncer.h"
#include "records/DailyBonus.h"
#include "records/SpinInfo.h"
#include "screens/rewards/DailyReward.h"
#include "ui/Storage.h"

namespace zimo {

int daysSince(std::int64_t serverMs) {
    constexpr std::int64_t dayMs = 86'400'000;
    // Dividing before subtracting counts midnights: from 23:59 to 00:01 is 1, though only two
    // minutes have passed.
    return static_cast<int>(ServerTimeSyncer::getInstance()->nowMs() / dayMs - serverMs / dayMs);
}

int dueRewardDay() {
    const DailyBonus* last = Storage::getDailyRewardData();
    const int days = daysSince(last->getT());
    if (days < 1)
        return 0;
    // Day 3 claimed yesterday offers 4; day 7 claimed yesterday, or a skipped day, starts again at
    // 1.
    const bool climbs = days == 1 && last->getDC() >= 1 && last->getDC() < DailyReward::lastDay;
    return climbs ? last->getDC() + 1 : 1;
}

int spinsToday() {
    SpinInfo* last = Storage::getSpinInfoData();
    if (last->getSC() != 0 && daysSince(last->getT()) >= 1) {
        last->setSC(0);
        Storage::setSpinInfoData(last);
    }
    return last->getSC();
}

} // namespace zimo
