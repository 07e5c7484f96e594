/*
 * Receives the host's messages and passes them on: login replies to `FacebookHandler`, connection
 * changes and watched videos to `AppHelper`. The selectors registered at the start share one
 * group, by which they are later removed together.
 */
#include "app/NDKManager.h"

#include "app/AppHelper.h"
#include "app/FacebookHandler.h"
#include "engine/scene/Director.h"
#include "engine/system/Bridge.h"

namespace zimo {
namespace {

constexpr auto selectorGroup = "NDKManagerSelectors";

} // namespace

void NDKManager::initiateVariables() {
    bridge::addSelector(selectorGroup, "nativeFacebookCallBack", nativeFacebookCallBack, this);
    bridge::addSelector(selectorGroup, "nativeConnectionChangeCallBack", nativeConnectionChangeCallBack,
                        this);
    bridge::addSelector(selectorGroup, "rewardedCallBack", nativerewardedChangeCallBack, this);
    director().setNotificationNode(this);
    bridge::logSelectors();
}

void NDKManager::destroyInstance() {
    // Each selector was registered with `this`, so none may stay behind once the object is gone.
    bridge::removeSelectorsInGroup(selectorGroup);
}

void NDKManager::nativeFacebookCallBack(Node*, const Value& reply) {
    // A profile wins over the other keys. A logout reply reaches no callback, and a failure counts
    // only when "fb_logout" is empty.
    if (const std::string profile = reply["fb_login"].asString(); !profile.empty())
        FacebookHandler::getInstance()->onLoginToFaceBookSuccessfull(profile);
    else if (reply["fb_logout"].asString().empty() && !reply["fb_login_failed"].asString().empty())
        FacebookHandler::getInstance()->onLoginToFaceBookFailed();
}

void NDKManager::nativeConnectionChangeCallBack(Node*, const Value& reply) {
    // An empty reply says nothing about the connection, so the last known state stays.
    if (!reply.asMap().empty())
        AppHelper::getInstance()->updateConnectionState(reply["isConnected"].asBool());
}

void NDKManager::nativerewardedChangeCallBack(Node*, const Value&) {
    AppHelper::getInstance()->awardCoinsToUser();
}

} // namespace zimo
