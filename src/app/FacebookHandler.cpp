/*
 * Sends login requests to the host and hands its replies to the waiting callback. A request stores
 * the callback and returns at once; the reply arrives later through one of the `onLogin` methods,
 * and `report` runs the matching outcome.
 */
#include "app/FacebookHandler.h"

#include "app/AppHelper.h"
#include "app/NativeUtility.h"
#include "engine/system/Bridge.h"
#include "records/JsonHelper.h"

namespace zimo {

bool FacebookHandler::isAlreadyLoginToFaceBook() {
    return callActivity("isFacebookLogin", returns::boolean).asBool();
}

std::string FacebookHandler::getAccessToken() {
    return callActivity("getAccessToken", returns::text).asString();
}

std::string FacebookHandler::getProfileUri() {
    return callActivity("getProfileUri", returns::text).asString();
}

void FacebookHandler::loginToFaceBook(FbLogInCallback* callback) {
    request("facebookLogin", callback);
}

void FacebookHandler::logoutToFaceBook(FbLogInCallback* callback) {
    request("facebookLogout", callback);
}

void FacebookHandler::request(const char* message, FbLogInCallback* callback) {
    if (!AppHelper::getInstance()->isConnectedToInternet())
        return;
    // Stored before the message goes out, so that even an immediate reply finds it. It replaces
    // the callback of an earlier request.
    loginCallback = callback;
    bridge::sendMessage(message);
}

void FacebookHandler::onLoginToFaceBookSuccessfull(const std::string& profileJson) {
    const Value profile = JsonHelper::convertStringToValue(profileJson.c_str());
    // A key that is absent leaves its field alone: without "email", the earlier `fbEmail` stays.
    // The fields are set before the report, so `onSuccess` can read them.
    for (auto [key, field] : {std::pair{"id", &fbID}, {"name", &fbName}, {"email", &fbEmail}})
        if (!profile[key].isNull())
            *field = profile[key].asString();
    report(&FbLogInCallback::onSuccess);
}

void FacebookHandler::onLoginToFaceBookFailed() {
    report(&FbLogInCallback::onFail);
}

void FacebookHandler::report(std::function<void()> FbLogInCallback::*outcome) const {
    // Held here, since the outcome may start another login.
    const RefPtr<FbLogInCallback> callback = loginCallback;
    // Either outcome may be left unset, and calling an empty function would throw.
    if (callback && callback.get()->*outcome)
        (callback.get()->*outcome)();
}

} // namespace zimo
