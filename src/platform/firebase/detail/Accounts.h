#pragma once

#include "firebase/Auth.h"
#include "firebase/detail/Http.h"

#include <deque>
#include <mutex>

namespace firebase::detail {

/// The signed-in account and its token, kept in a file that only the user can read. Any thread.
class Accounts {
public:
    using SignedIn = ResultCompletion<const auth::User*>;

    /// `onUserChanged` runs on the network thread.
    Accounts(Network& thread, Http& calls, const std::string& dataFolder, Network::Task onUserChanged);

    const auth::User* currentUser() const;
    /// Empty when nobody is signed in.
    std::string token() const;

    void signInAnonymously(SignedIn completion);
    void signInWithFacebook(const std::string& accessToken, SignedIn completion);
    void signOut();

private:
    void signIn(std::string_view provider, const wire::Value& body, SignedIn completion);
    bool adopt(const wire::Value& account);

    Network& network;
    Http& http;
    const std::string file;
    const Network::Task userChanged;

    mutable std::mutex mutex;
    std::deque<auth::User> users; ///< Every one handed out; the last is signed in while there is a token.
    std::string currentToken;
};

} // namespace firebase::detail
