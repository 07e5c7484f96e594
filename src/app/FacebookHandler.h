#pragma once

#include "app/EngineNames.h"
#include "app/Singleton.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace zimo {

/// The outcome of a Facebook login. It can outlive its screen, so fill it through `whileAlive`.
class FbLogInCallback : public Ref {
public:
    std::function<void()> onSuccess;
    std::function<void()> onFail;
};

/// The game's side of the Facebook login, which the host carries out. Engine thread only.
class FacebookHandler : public Singleton<FacebookHandler> {
public:
    /// False, or empty, when the host cannot tell.
    static bool isAlreadyLoginToFaceBook();
    static std::string getAccessToken();
    static std::string getProfileUri();

    /// Offline these do nothing, and the callback is never called. A reply goes to the latest callback.
    void loginToFaceBook(FbLogInCallback* callback);
    void logoutToFaceBook(FbLogInCallback* callback);

    /// The host's replies.
    void onLoginToFaceBookSuccessfull(const std::string& profileJson);
    void onLoginToFaceBookFailed();

    /// From the last successful login of this run.
    const std::string& getFbID() const { return fbID; }
    const std::string& getFbName() const { return fbName; }
    const std::string& getFbEmail() const { return fbEmail; }
    void setFbID(std::string id) { fbID = std::move(id); }
    void setFbName(std::string name) { fbName = std::move(name); }
    void setFbEmail(std::string email) { fbEmail = std::move(email); }

private:
    void request(const char* message, FbLogInCallback* callback);
    void report(std::function<void()> FbLogInCallback::*outcome) const;

    RefPtr<FbLogInCallback> loginCallback;
    std::string fbID;
    std::string fbName;
    std::string fbEmail;
};

} // namespace zimo
