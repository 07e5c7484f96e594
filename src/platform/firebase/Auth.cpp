/*
 * Forwards each call to the device's `Accounts` and keeps no state of its own.
 */
#include "firebase/Auth.h"

#include "firebase/App.h"
#include "firebase/detail/Services.h"

namespace firebase::auth {

Auth* Auth::GetAuth(App* app) {
    return app ? &app->GetServices().auth : nullptr;
}

const User* Auth::GetCurrentUser() const {
    return accounts.currentUser();
}

void Auth::SignInAnonymously(ResultCompletion<const User*> completion) {
    accounts.signInAnonymously(std::move(completion));
}

void Auth::SignInWithCredential(const Credential& credential, ResultCompletion<const User*> completion) {
    // Only the token is passed on, and always to the Facebook sign-in: a credential does not carry
    // its provider.
    accounts.signInWithFacebook(credential.accessToken, std::move(completion));
}

void Auth::SignOut() {
    accounts.signOut();
}

} // namespace firebase::auth
