/*
 * Keeps the current account in memory and, when a data folder is given, in a file that is read
 * back at construction. A sign-in is posted to the network thread, asks the server over HTTP,
 * adopts the answer, saves it, reports a change of user and then completes. The mutex guards the
 * user list and the token, which other threads may read meanwhile.
 */
#include "firebase/detail/Accounts.h"

#include "wire/Json.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

namespace firebase::detail {
namespace {

constexpr std::string_view anonymous = "anonymous";
constexpr std::string_view facebook = "facebook";

// Only the first line counts, and one that does not parse gives a default value.
wire::Value load(const std::string& file) {
    std::string line;
    std::getline(std::ifstream(file), line);
    return wire::parseJson(line).value_or(wire::Value());
}

/// Replaces the file in one step, so that a crash leaves the old account or the new one.
bool save(const std::string& file, const std::string& text) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
    // The draft lies in the same folder, because a rename is atomic only within one file system.
    // `mkostemp` fills in the six X's in place.
    std::string draft = file + ".XXXXXX";
    const int descriptor = mkostemp(draft.data(), O_CLOEXEC); // Its mode is 0600.
    if (descriptor < 0)
        return false;
    // Without the sync before the rename, a crash could leave the new name on a file whose content
    // never reached the disk.
    const bool written =
        write(descriptor, text.data(), text.size()) == std::ssize(text) && fsync(descriptor) == 0;
    close(descriptor);
    if (written && std::rename(draft.c_str(), file.c_str()) == 0)
        return true;
    std::remove(draft.c_str());
    return false;
}

/// It goes into an HTTP header.
bool isToken(const std::string& text) {
    // Takes '!' to '~', so a space, a line break and bytes above 127 are refused. So is the empty
    // text, which here means that nobody is signed in.
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c > ' ' && c <= '~'; });
}

} // namespace

Accounts::Accounts(Network& thread, Http& calls, const std::string& dataFolder, Network::Task onUserChanged)
    : network(thread), http(calls), file(dataFolder.empty() ? "" : dataFolder + "/account.json"),
      userChanged(std::move(onUserChanged)) {
    adopt(load(file));
}

const auth::User* Accounts::currentUser() const {
    const std::lock_guard lock(mutex);
    // The pointer stays valid after later sign-ins and sign-outs: `push_back` on a deque moves no
    // element, and none is removed.
    return currentToken.empty() ? nullptr : &users.back();
}

std::string Accounts::token() const {
    const std::lock_guard lock(mutex);
    return currentToken;
}

void Accounts::signInAnonymously(SignedIn completion) {
    network.post([this, completion = std::move(completion)] {
        // Tested inside the task, so that a sign-in that finished in the meantime counts. An
        // anonymous user is kept without asking the server.
        if (const auth::User* user = currentUser(); user && user->anonymous)
            complete(completion, {.value = user});
        else
            signIn(anonymous, wire::Value::Map(), completion);
    });
}

void Accounts::signInWithFacebook(const std::string& accessToken, SignedIn completion) {
    network.post([this, accessToken, completion = std::move(completion)] {
        signIn(facebook, wire::Value::Map{{"accessToken", accessToken}}, completion);
    });
}

void Accounts::signOut() {
    const std::lock_guard lock(mutex);
    currentToken.clear();
    std::remove(file.c_str());
    // The token is gone at once, but the change is reported later, on the network thread.
    network.post(userChanged);
}

void Accounts::signIn(std::string_view provider, const wire::Value& body, SignedIn completion) {
    const auto onAnswer = [=, this](Error error, const wire::Value& answer) {
        // Must be read before `adopt`, which makes the new account the current one.
        const auth::User* previous = currentUser();
        // The provider is saved with the answer, so that `adopt` can tell an anonymous account
        // from a Facebook one when it loads the file.
        const wire::Value account = answer.with(wire::Path{"provider"}, provider);
        if (error != Error::None || !adopt(account))
            return complete(completion, {error == Error::None ? Error::Unavailable : error});

        if (!file.empty() && !save(file, wire::toJson(account)))
            std::fprintf(stderr, "Cannot write %s: this sign-in ends with the program\n", file.c_str());
        // Signing in again with the same uid only renews the token and is not reported as a
        // change.
        if (!previous || previous->uid != account["uid"].asString())
            userChanged();
        complete(completion, {.value = &users.back()});
    };
    http.post("/auth/" + std::string(provider), body, "", onAnswer);
}

// Checks everything before it changes anything, so a refused account leaves the previous one
// signed in.
bool Accounts::adopt(const wire::Value& account) {
    auth::User user{.uid = account["uid"].asString(), .displayName = account["name"].asString()};
    if (!wire::isValidKey(user.uid) || !isToken(account["token"].asString()))
        return false;
    if (account["provider"].asString() == facebook)
        user.providers.push_back({std::string(auth::facebookProviderId), user.displayName});
    user.anonymous = user.providers.empty();

    // List and token change under one lock, or a reader could pair the new user with the old
    // token.
    const std::lock_guard lock(mutex);
    users.push_back(std::move(user));
    currentToken = account["token"].asString();
    return true;
}

} // namespace firebase::detail
