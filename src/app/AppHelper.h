#pragma once

#include "app/Singleton.h"

#include <functional>

namespace zimo {

/// What the app knows for one run: its connectivity, and who waits for a rewarded video.
/// Engine thread only.
class AppHelper : public Singleton<AppHelper> {
public:
    bool isConnectedToInternet() const { return connected; }
    /// Also tells the screens of the running scene.
    void updateConnectionState(bool isConnected);

    /// A rewarded video was watched. It goes to the first of the two callbacks that is set, and else
    /// earns coins; with nobody signed in it earns nothing.
    void awardCoinsToUser();

    /// Set by the daily reward and by the wheel while they are open.
    std::function<void(int)> dailyRewardVideoCallback;
    std::function<void(int)> spinRewardVideoCallback;

    /// Each of the two popups opens by itself once in a run at most.
    bool spinWheelShown = false;
    bool dailyRewardShown = false;

private:
    bool connected = true;
};

} // namespace zimo
