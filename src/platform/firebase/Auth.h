#pragma once

#include "firebase/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace firebase {
class App;
namespace detail {
class Accounts;
}
} // namespace firebase

namespace firebase::auth {

constexpr std::string_view facebookProviderId = "facebook.com";
constexpr std::string_view googleProviderId = "google.com";

/// What one provider says about a user.
struct UserInfoInterface {
    std::string providerId;
    std::string displayName;
};

/// An account. One that `Auth` hands out never changes and lives as long as the app.
struct User {
    std::string uid;
    std::string displayName;
    bool anonymous = false;
    std::vector<UserInfoInterface> providers;
};

struct Credential {
    std::string accessToken;
};

struct FacebookAuthProvider {
    static Credential GetCredential(std::string accessToken) { return {std::move(accessToken)}; }
};

/// Signs the device in. The account outlasts the program; one that the server does not know is
/// signed out. A sign-in ends within `Settings::patience`, and a failed one changes nothing.
class Auth {
public:
    explicit Auth(detail::Accounts& deviceAccounts) : accounts(deviceAccounts) {}
    static Auth* GetAuth(App* app);

    /// Null when nobody is signed in.
    const User* GetCurrentUser() const;

    /// Makes a guest account, unless a guest is signed in already.
    void SignInAnonymously(ResultCompletion<const User*> completion);
    void SignInWithCredential(const Credential& credential, ResultCompletion<const User*> completion);
    /// Requests that the server has not answered yet fail, and listeners are cancelled.
    void SignOut();

private:
    detail::Accounts& accounts;
};

} // namespace firebase::auth
