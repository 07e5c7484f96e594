#pragma once

#include "server/data/Databases.h"

#include <optional>
#include <string>

/// Accounts live in the ledger. It holds the hash of a token, never the token.
namespace server {

struct Credentials {
    std::string uid;
    std::string token;
};

/// Unguessable bytes as hexadecimal digits.
std::string randomHex(size_t bytes);

Credentials signUpGuest(Databases& databases);

/// A new token for the account of that verified id, which is made at the first sign-in.
Credentials signInWithFacebook(Databases& databases, const std::string& facebookId);

std::optional<std::string> userOfToken(const Databases& databases, std::string_view token);

bool isFacebookUser(const Databases& databases, const std::string& uid, const std::string& facebookId);

} // namespace server
