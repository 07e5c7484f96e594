/*
 * Combines the device's Facebook token, the backend's current account and the stored profile into
 * one login state, and takes a sign-in from there to a stored profile. A successful sign-in ends
 * in onAuthSuccess, which hands a profile built from the account to FireBaseDB. The answer returns
 * through profileOutcome, which restarts the user's data and only then reports success to the
 * registered slots. initFireBaseAuthManager has to run first with an app: until then nobody counts
 * as signed in and no sign-in is started.
 */
#include "backend/FireBaseAuth.h"

#include "app/Constants.h"
#include "app/FacebookHandler.h"
#include "backend/FireBaseDB.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "ui/Storage.h"
#include "ui/UserUtility.h"

#include <algorithm>

namespace zimo {
namespace {

using Account = firebase::auth::User;

bool hasFacebookProvider(const Account& account) {
    return FireBaseAuth::contains(account.providers, firebase::auth::facebookProviderId);
}

// Takes the account's own name, then the first provider's that is not empty, then a random one.
// The choice counts only if FireBaseDB uses the offered profile: a database record with the same
// provider mark keeps its own name.
std::string nameOf(const Account& account) {
    if (!account.displayName.empty())
        return account.displayName;
    for (const auto& provider : account.providers)
        if (!provider.displayName.empty())
            return provider.displayName;
    return UserUtility::getRandomName();
}

// The mark set with setP decides later whether the database's record keeps its name and avatar, so
// it must be the same for the same kind of sign-in. "fb" needs both the device's token and the
// account's provider; an account with the provider but no token falls through to the branches
// below.
RefPtr<User> profileOf(const Account& account) {
    auto profile = makeOwned<User>();
    profile->setN(nameOf(account));
    profile->setC(UserUtility::getUserCountry());
    if (!FacebookHandler::getAccessToken().empty() && hasFacebookProvider(account)) {
        profile->setP("fb");
        profile->setA(socialAvatarPrefix + FacebookHandler::getInstance()->getFbID());
    } else if (FireBaseAuth::contains(account.providers, firebase::auth::googleProviderId)) {
        profile->setP("g");
    } else {
        profile->setP(account.anonymous ? "f" : "");
        profile->setA(UserUtility::getRandomAvtar());
    }
    return profile;
}

// Clearing the statistics also lets fetchUserStats load again, as it does nothing while some are
// stored.
void forgetStoredUser() {
    Storage::setUserStats(nullptr);
    Storage::setUser(nullptr);
}

} // namespace

void FireBaseAuth::initFireBaseAuthManager(firebase::App* app) {
    if (app)
        auth = firebase::auth::Auth::GetAuth(app);
}

const Account* FireBaseAuth::getCurrentUser() const {
    return auth ? auth->GetCurrentUser() : nullptr;
}

std::string FireBaseAuth::getCurrentUserId() const {
    const Account* account = getCurrentUser();
    return account ? account->uid : "";
}

UserLogInState FireBaseAuth::getUserLogInState() const {
    using enum UserLogInState;
    const Account* account = getCurrentUser();
    const bool facebookAccount = account && hasFacebookProvider(*account);
    const bool saved = Storage::getUser() != nullptr;

    // The token is looked at before the account's kind. A guest with a stored profile who has just
    // logged in to Facebook is therefore FB_NOT_LINKED, not GUEST_SAVED, and signIn goes on to
    // link.
    if (!FacebookHandler::getAccessToken().empty())
        return !facebookAccount ? FB_NOT_LINKED : saved ? FB_USER_SAVED : FB_USER_NOT_SAVED;
    if (!account)
        return NO_USER;
    // The token is known to be empty here, so a Facebook account means that its login is gone.
    if (facebookAccount)
        return FB_LOGGED_OUT;
    return !account->anonymous ? UNKNOWN_LOGIN : saved ? GUEST_SAVED : GUEST_NOT_SAVED;
}

bool FireBaseAuth::hasSavedUser() const {
    const UserLogInState state = getUserLogInState();
    return state == UserLogInState::GUEST_SAVED || state == UserLogInState::FB_USER_SAVED;
}

void FireBaseAuth::checkForFbLogout() {
    if (getUserLogInState() != UserLogInState::FB_LOGGED_OUT)
        return;
    signOut();
    forgetStoredUser();
}

// Leaves the stored profile and statistics alone. checkForFbLogout clears them itself, and
// onSignInComplete does so when a different user signs in.
void FireBaseAuth::signOut() {
    if (!auth)
        return;
    // A wallet value that is still on its way must not reach the next user's statistics.
    FireBaseDB::getInstance()->removeUserLogInListener();
    auth->SignOut();
}

void FireBaseAuth::signIn(CallbackSlot* outcome) {
    // The slot goes in before the switch because linkFbWithAuth can fail before it returns, and
    // that failure would otherwise reach nobody.
    addFirebaseCallback(outcome);
    switch (getUserLogInState()) {
    case UserLogInState::FB_USER_NOT_SAVED:
    case UserLogInState::GUEST_NOT_SAVED: return syncUser();
    case UserLogInState::FB_NOT_LINKED: return linkFbWithAuth();
    default: return anonymousSignIn();
    }
}

void FireBaseAuth::syncUser() {
    if (const Account* account = getCurrentUser())
        onAuthSuccess(account);
}

void FireBaseAuth::linkFbWithAuth() {
    if (const std::string token = FacebookHandler::getAccessToken(); token.empty())
        onFirebaseCallbackFail();
    else
        linkWithFacebookCredential(token);
}

void FireBaseAuth::linkWithFacebookCredential(const std::string& token) {
    if (auth && !token.empty())
        auth->SignInWithCredential(firebase::auth::FacebookAuthProvider::GetCredential(token),
                                   onSignInComplete());
}

void FireBaseAuth::anonymousSignIn() {
    if (auth)
        auth->SignInAnonymously(onSignInComplete());
}

firebase::ResultCompletion<const Account*> FireBaseAuth::onSignInComplete() {
    // The previous id is captured when the request is made, as by the time of the answer the
    // current user may already be the new one. A guest "A" who becomes "B" has the stored data
    // dropped; "A" signing in again keeps it. With nobody signed in before, the id is empty and
    // the account counts as new.
    return onEngineThread([this, previousUid = getCurrentUserId()](const auto& result) {
        if (!result.Succeeded())
            return onFirebaseCallbackFail();
        const Account* account = *result.value;
        // Its own profile may be long in coming. Until then the previous user's coins and progress would
        // pass for this one's, and be written over them.
        if (account->uid != previousUid) {
            FireBaseDB::getInstance()->removeUserLogInListener();
            forgetStoredUser();
        }
        onAuthSuccess(account);
    });
}

void FireBaseAuth::onAuthSuccess(const Account* user) {
    engine::log("on Auth access is called");
    // The handlers are set before the request starts, since a request can fail inside the call
    // that starts it.
    initFirebaseCallback();
    FireBaseDB::getInstance()->writeNewPlayerData(profileOf(*user), user->uid, &profileOutcome);
}

void FireBaseAuth::initFirebaseCallback() {
    const auto onProfileStored = [this] {
        // Runs before the report, so the new user's listeners and requests are already started
        // when a screen reacts to the success.
        resetAppInitials();
        onFirebaseCallbackSuccess(nullptr);
    };
    profileOutcome.set(onProfileStored, [this] { onFirebaseCallbackFail(); });
}

void FireBaseAuth::initAppInitials() {
    FireBaseDB* database = FireBaseDB::getInstance();
    if (Storage::shouldMapUser() && Storage::getUser())
        database->mapUser();
    fetchCnf();
    // Fetched ahead of the listeners: the fetch does nothing once statistics are stored, and the
    // first coin value stores some even if there were none.
    database->fetchUserStats();
    database->setUserLogInListener(getCurrentUserId());
}

void FireBaseAuth::resetAppInitials() {
    FireBaseDB::getInstance()->removeUserLogInListener();
    Storage::resetUserData();
    // Must precede initAppInitials, which calls mapUser only while this flag is set.
    Storage::setMapUser(true);
    initAppInitials();
}

void FireBaseAuth::fetchCnf() {
    // getConfig loads the bet rooms too, so a stored configuration skips both requests.
    if (!Storage::getConfig())
        FireBaseDB::getInstance()->getConfig({});
}

bool FireBaseAuth::contains(const std::vector<firebase::auth::UserInfoInterface>& providers,
                            std::string_view providerId) {
    return !providerId.empty() && std::ranges::any_of(providers, [&](const auto& provider) {
        return provider.providerId == providerId;
    });
}

} // namespace zimo
