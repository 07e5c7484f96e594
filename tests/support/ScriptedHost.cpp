/*
 * Stands in for the platform side of the bridge, answering from a table and recording messages,
 * static calls and opened links for a test to inspect. Messages to the game are encoded and passed
 * to the bridge's own receiving function, so they take the same route as real ones.
 */
#include "support/ScriptedHost.h"

#include "engine/core/Json.h"
#include "support/OffscreenView.h"

namespace test {

using engine::Value;
using engine::ValueMap;

ScriptedHost::ScriptedHost()
    : staticMethods{{"isFacebookLogin", false},   {"getAccessToken", ""},
                    {"getProfileUri", ""},        {"showInterstitial", Value()},
                    {"showRewardVideo", Value()}, {"IsRewardVideoLoaded", true},
                    {"getUserCountryName", "GB"}} {}

void ScriptedHost::acceptFacebookLogin(const std::string& id, const std::string& name,
                                       const std::string& accessToken) {
    // The login is JSON text inside the map, not a nested map, so it is encoded once here and
    // again by send.
    facebookAnswer = ValueMap{{"fb_login", engine::toJson(ValueMap{{"id", id}, {"name", name}})}};
    facebookToken = accessToken;
}

void ScriptedHost::send(std::string_view name, const Value& parameters) {
    engine::bridge::receiveMessage(engine::bridge::encode(name, parameters));
}

void ScriptedHost::reportConnection(bool connected) {
    send("nativeConnectionChangeCallBack", ValueMap{{"isConnected", connected}});
}

std::unique_ptr<engine::View> ScriptedHost::createView(const std::string&, const engine::ContextAttributes&) {
    return std::make_unique<OffscreenView>();
}

bool ScriptedHost::openUrl(const std::string& url) {
    openedUrls.push_back(url);
    return true;
}

void ScriptedHost::onBridgeMessage(const std::string& json) {
    messages.push_back(engine::bridge::decode(json));
    // The message is recorded before this check, so a login request without a prepared answer
    // still shows up in the list.
    if (messages.back().name != "facebookLogin" || facebookAnswer.isNull())
        return;
    if (!facebookAnswer["fb_login"].isNull()) {
        // The table changes before the callback goes out, so whatever the callback sets off
        // already finds the login and its token.
        staticMethods["isFacebookLogin"] = true;
        staticMethods["getAccessToken"] = facebookToken;
    }
    send("nativeFacebookCallBack", facebookAnswer);
}

std::optional<Value> ScriptedHost::callStaticMethod(std::string_view, std::string_view method,
                                                    std::string_view, const engine::ValueVector&) {
    calls.emplace_back(method);
    const auto answer = staticMethods.find(method);
    // An unknown method gives no result at all, unlike showInterstitial, whose table entry is an
    // empty value. Both are recorded in calls.
    if (answer == staticMethods.end())
        return std::nullopt;
    // The reward message is sent before the call returns, so the game can receive it while still
    // inside its own request for the video.
    if (method == "showRewardVideo" && watchesVideos)
        send("rewardedCallBack");
    return answer->second;
}

} // namespace test
