/*
 * Answers the engine's platform calls and the game's messages to its phone host, using SDL on a
 * desktop. Requests come in two ways: as JSON through onBridgeMessage, where replies go back as
 * bridge messages, and as named static methods through callStaticMethod, where the reply is the
 * return value. The atomic `online` flag joins the two: reportConnection sets it, and the rewarded
 * video calls read it.
 */
#include "host/DesktopHost.h"

#include "engine/core/Log.h"
#include "engine/core/PercentEncoding.h"
#include "engine/system/Bridge.h"
#include "ui/LanguageManager.h"
#include "ui/Toast.h"

#include <SDL.h>
#include <fmt/core.h>

namespace host {
namespace {

using engine::Value;
using engine::ValueMap;

void tellGame(std::string_view message, const Value& parameters = {}) {
    engine::bridge::receiveMessage(engine::bridge::encode(message, parameters));
}

void showToast(std::string_view key) {
    zimo::Toast::showToast(zimo::tr(key));
}

} // namespace

DesktopHost::DesktopHost(Settings hostSettings, std::unique_ptr<engine::View> window)
    : settings(std::move(hostSettings)), view(std::move(window)) {}

// The flag is stored before the message goes out, so a game that reacts by asking for a video sees
// the new state.
void DesktopHost::reportConnection(bool connected) {
    online = connected;
    tellGame("nativeConnectionChangeCallBack", ValueMap{{"isConnected", connected}});
}

// Ownership leaves with the first call; a second one would get null.
std::unique_ptr<engine::View> DesktopHost::createView(const std::string&, const engine::ContextAttributes&) {
    return std::move(view);
}

bool DesktopHost::openUrl(const std::string& url) {
    // The desktop's opener would also take a file's name or an option.
    if ((url.starts_with("https://") || url.starts_with("http://")) && SDL_OpenURL(url.c_str()) == 0)
        return true;
    engine::warn("Cannot open %s", url.c_str());
    return false;
}

std::string DesktopHost::getClipboardText() const {
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void DesktopHost::setTextInputActive(bool active) {
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void DesktopHost::onBridgeMessage(const std::string& json) {
    const auto [name, parameters] = engine::bridge::decode(json);
    if (name == "shareDynamicLinkWithRoomId") {
        share(parameters);
    } else if (name == "facebookLogin") {
        showToast("facebook_unavailable");
        tellGame("nativeFacebookCallBack", ValueMap{{"fb_login_failed", "unavailable"}});
    } else if (name == "facebookLogout") {
        tellGame("nativeFacebookCallBack", ValueMap{{"fb_logout", "done"}});
    } else {
        engine::log("The host knows no message \"%s\"", name.c_str());
    }
}

void DesktopHost::share(const Value& parameters) {
    const std::string invitation = parameters["link"].asString();
    if (SDL_SetClipboardText(invitation.c_str()) == 0)
        showToast("invite_copied");
    else
        zimo::Toast::showToast("Sharing Failed..");
    // This runs whether or not the copying worked. Encoding keeps an & or # in the invitation from
    // ending the text parameter early.
    if (parameters["shareOn"].asString() == "shareLinkOnWhatsApp")
        openUrl(settings.whatsAppUrl + engine::percentEncoded(invitation));
}

std::optional<Value> DesktopHost::callStaticMethod(std::string_view className, std::string_view method,
                                                   std::string_view signature, const engine::ValueVector&) {
    // Name and JNI signature are matched as one, such as "isFacebookLogin()Z", so an overload with
    // other arguments or another result is not taken for it.
    const std::string call = fmt::format("{}{}", method, signature);
    if (className == settings.app.deviceQueryClass && call == "getUserCountryName()Ljava/lang/String;")
        return locale.country;
    return className == settings.app.activityClass ? callActivity(call) : std::nullopt;
}

// An empty Value answers a void method, while nullopt says that the call is not known here.
std::optional<Value> DesktopHost::callActivity(std::string_view call) const {
    if (call == "isFacebookLogin()Z")
        return false;
    if (call == "getAccessToken()Ljava/lang/String;" || call == "getProfileUri()Ljava/lang/String;")
        return "";
    if (call == "IsRewardVideoLoaded()Z")
        return online.load();
    if (call == "showInterstitial()V")
        return Value();
    // No video plays: the reward is announced at once when online, and offline the call is
    // accepted without one.
    if (call == "showRewardVideo()V") {
        if (online)
            tellGame("rewardedCallBack");
        return Value();
    }
    return std::nullopt;
}

} // namespace host
