#pragma once

#include "app/Singleton.h"

namespace zimo {

/// Asks the host for ads. Engine thread only.
class AdsHandler : public Singleton<AdsHandler> {
public:
    static void showInterstial();
    /// The host answers only when the video was watched; see `AppHelper::awardCoinsToUser`.
    static void showRewardVideo();
    static bool isRewardVideoLoaded();
};

} // namespace zimo
