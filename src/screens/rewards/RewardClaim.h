#pragma once

#include "app/EngineNames.h"
#include "engine/core/CustomEvents.h"

namespace engine {
class Node;
}

namespace zimo {

/// A popup's side of claiming coins: the loader, the answer and the time limit. A claim that fails, cannot
/// be sent or gets no answer ends with the toast "Request Failed".
///
/// The app has at most one claim under way. A claim that outlasts the time limit is still under way, as it
/// may yet be paid: asking for the same reward again waits for it anew and sends nothing. Engine thread only.
class RewardClaim {
public:
    /// `paidEvent` is the backend's answer for this kind of reward.
    RewardClaim(Node& owner, std::string_view paidEvent) : popup(owner), event(paidEvent) {}

    /// `onPaid` also runs for an answer that comes late.
    void listen(std::function<void()> onPaid);
    void send(const std::function<void()>& request);
    /// Whether the loader is up for this claim.
    bool isWaiting() const;

    /// Whether a new claim could go out now.
    static bool canSend();
    static void showFailure();

private:
    void stopWaiting();
    void fail();

    Node& popup;
    std::string_view event;
    Subscription paidListener;
    Subscription failListener;
};

} // namespace zimo
