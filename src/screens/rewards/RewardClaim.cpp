/*
 * Sends a popup's claim and follows it at two levels. The timer scheduled on the popup marks that
 * this popup is waiting, while the ClaimUnderWay singleton remembers the app's unanswered claim.
 * Running out of time ends only the wait; the claim itself ends with its paid event or the fail
 * event. A popup calls listen() before send(), so that the answer finds a handler.
 */
#include "screens/rewards/RewardClaim.h"

#include "app/AppHelper.h"
#include "app/Constants.h"
#include "backend/FireBaseAuth.h"
#include "ui/Storage.h"
#include "ui/Toast.h"

namespace zimo {
namespace {

constexpr std::string_view timeLimitKey = "claim";
/// Just ahead of the loader's own limit, which has another message.
constexpr float timeLimitSeconds = CustomLayerColor::maxWaitSeconds - 0.25f;

/// The claim that the backend has not answered yet. It outlives the popup that sent it.
class ClaimUnderWay : public Singleton<ClaimUnderWay> {
public:
    /// Empty when there is none.
    std::string_view getPaidEvent() const { return paidEvent; }

    // Called only when no claim is pending, so the listeners replaced here belong to one already
    // answered. The event is kept as a view, so its characters must outlive the claim.
    void begin(std::string_view event) {
        paidEvent = event;
        const auto end = [this](const Value&) { paidEvent = {}; };
        paidListener = listenForEvent(event, end);
        failListener = listenForEvent(events::fail, end);
    }

private:
    std::string_view paidEvent;
    Subscription paidListener;
    Subscription failListener;
};

} // namespace

void RewardClaim::listen(std::function<void()> onPaid) {
    paidListener = listenForEvent(event, whileAlive(popup.getLifetime(), [this, onPaid](const Value&) {
                                      stopWaiting();
                                      onPaid();
                                  }));
    failListener =
        listenForEvent(events::fail, whileAlive(popup.getLifetime(), [this](const Value&) { fail(); }));
}

bool RewardClaim::canSend() {
    return ClaimUnderWay::getInstance()->getPaidEvent().empty() &&
           AppHelper::getInstance()->isConnectedToInternet() &&
           !FireBaseAuth::getInstance()->getCurrentUserId().empty() && Storage::getUserStats();
}

void RewardClaim::send(const std::function<void()>& request) {
    if (isWaiting())
        return;
    ClaimUnderWay* underWay = ClaimUnderWay::getInstance();
    // If a spin claim is still unanswered, sending another spin claim skips the request and just
    // waits again, while a daily claim goes to the failure toast without a loader.
    if (canSend()) {
        // Registered before the request goes out, so that even an immediate answer clears the
        // claim.
        underWay->begin(event);
        request();
    } else if (underWay->getPaidEvent() != event) {
        return showFailure();
    }
    CustomLayerColor::showProgressLoader("Getting...", false);
    popup.scheduleOnce(timeLimitKey, timeLimitSeconds, [this] { fail(); });
}

bool RewardClaim::isWaiting() const {
    // The timer doubles as the waiting flag: send() schedules it and stopWaiting() removes it.
    return popup.isScheduled(timeLimitKey);
}

void RewardClaim::showFailure() {
    Toast::showToast("Request Failed");
}

void RewardClaim::stopWaiting() {
    popup.unschedule(timeLimitKey);
    CustomLayerColor::removeProgressLoader();
}

void RewardClaim::fail() {
    stopWaiting();
    showFailure();
}

} // namespace zimo
