#pragma once

#include "app/Singleton.h"
#include "backend/FirebaseCallback.h"
#include "firebase/Auth.h"

#include <string>
#include <string_view>
#include <vector>

namespace zimo {

enum class UserLogInState {
    UNKNOWN_LOGIN = -1,    ///< An account that is neither a guest's nor Facebook's.
    NO_USER = 1,           ///< No account and no Facebook login.
    FB_LOGGED_OUT = 2,     ///< A Facebook account whose Facebook login is gone.
    FB_USER_NOT_SAVED = 3, ///< A Facebook account without a profile on the device.
    GUEST_SAVED = 4,
    FB_USER_SAVED = 5,
    GUEST_NOT_SAVED = 6, ///< A guest without a profile on the device.
    FB_NOT_LINKED = 7,   ///< A Facebook login without its account.
};

/// Signs the player in and starts their data. Engine thread only.
///
/// A screen calls `signIn`; or it registers its slot with `addFirebaseCallback` and calls `syncUser`,
/// `linkFbWithAuth` or `anonymousSignIn`. Success is reported once the profile is stored on the device.
class FireBaseAuth : public CallbackManager, public Singleton<FireBaseAuth> {
public:
    void initFireBaseAuthManager(firebase::App* app);

    /// Null, or the empty text, when nobody is signed in.
    const firebase::auth::User* getCurrentUser() const;
    std::string getCurrentUserId() const;
    UserLogInState getUserLogInState() const;
    /// Whether a guest or a Facebook user is signed in, with a profile on the device.
    bool hasSavedUser() const;

    /// Signs out and forgets the profile and statistics when the Facebook login is gone.
    void checkForFbLogout();
    void signOut();

    /// Registers the slot, and starts whichever of the three sign-ins below the login state calls for.
    void signIn(CallbackSlot* outcome);
    /// Completes the sign-in of the current user. Without one it reports nothing.
    void syncUser();
    /// Signs in with the device's Facebook login. Without one it fails at once.
    void linkFbWithAuth();
    void linkWithFacebookCredential(const std::string& token);
    void anonymousSignIn();
    /// Builds the user's profile and has it read or written.
    void onAuthSuccess(const firebase::auth::User* user);

    /// Starts the signed-in user's data: mapping, configuration, statistics and their listeners.
    void initAppInitials();
    /// Drops the previous user's data first.
    void resetAppInitials();
    void fetchCnf();

    static bool contains(const std::vector<firebase::auth::UserInfoInterface>& providers,
                         std::string_view providerId);

private:
    void initFirebaseCallback();
    firebase::ResultCompletion<const firebase::auth::User*> onSignInComplete();

    firebase::auth::Auth* auth = nullptr;
    CallbackSlot profileOutcome;
};

} // namespace zimo
