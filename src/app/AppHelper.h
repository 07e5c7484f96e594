#pragma once

#include "app/EngineNames.h"
#include "engine/core/Geometry.h"

#include <functional>
#include <optional>

namespace zimo {

/// What the app knows for one run: its connectivity, and who waits for a rewarded video.
/// Engine thread only.
class AppHelper {
public:
    /// Made on first use, and again after `destroyInstance`.
    static AppHelper* getInstance();
    static void destroyInstance();

    bool isConnectedToInternet() const { return connected && internetPingOk; }
    /// What the host reported last.
    bool getConnected() const { return connected; }
    void setConnected(bool isConnected) { connected = isConnected; }
    /// Also tells the screens of the running scene.
    void updateConnectionState(bool isConnected);
    /// Takes the outcome of a reachability ping, which is absent when no response came.
    void internetPingCallBack(std::optional<bool> succeeded) { internetPingOk = succeeded.value_or(false); }

    /// At first, the size from the window's origin to the far corner of the visible area.
    Size getcalculationSize() const { return calculationSize; }
    void setcalculationSize(Size size) { calculationSize = size; }
    Vec2 getGLViewScaling() const { return GLViewScaling; }
    void setGLViewScaling(Vec2 scaling) { GLViewScaling = scaling; }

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
    AppHelper();

    static inline AppHelper* mAppHelper = nullptr;

    bool connected = true;
    bool internetPingOk = true;
    Size calculationSize;
    Vec2 GLViewScaling;
};

} // namespace zimo
