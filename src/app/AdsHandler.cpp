/*
 * Forwards each request to the host by method name; only the question about a loaded video reads
 * an answer.
 */
#include "app/AdsHandler.h"

#include "app/NativeUtility.h"

namespace zimo {

void AdsHandler::showInterstial() {
    callActivity("showInterstitial", returns::nothing);
}

void AdsHandler::showRewardVideo() {
    callActivity("showRewardVideo", returns::nothing);
}

bool AdsHandler::isRewardVideoLoaded() {
    return callActivity("IsRewardVideoLoaded", returns::boolean).asBool();
}

} // namespace zimo
