/*
 * Makes accounts and tokens and looks them up, all as ledger records. Both sign-in paths end in
 * issueToken, which stores the uid under the token's SHA-256 hash and returns the token itself.
 * userOfToken hashes what it is given to reach the same record.
 */
#include "server/data/Accounts.h"

#include <array>
#include <cstdlib>

#include <fmt/format.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

namespace server {
namespace {

constexpr size_t uidBytes = 14;
constexpr size_t tokenBytes = 32;

std::string toHex(std::span<const unsigned char> bytes) {
    // Two digits for each byte, so 10 gives "0a" and the 14 bytes of a uid give 28 digits.
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

RecordId tokenRecord(std::string_view token) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> hash{};
    SHA256(reinterpret_cast<const unsigned char*>(token.data()), token.size(), hash.data());
    return {Db::Ledger, "tokens", toHex(hash)};
}

RecordId facebookRecord(const std::string& facebookId) {
    return {Db::Ledger, "facebook", facebookId};
}

Credentials issueToken(Databases& databases, const std::string& uid) {
    Credentials credentials{uid, randomHex(tokenBytes)};
    // Adds a record and removes none, so the user's earlier tokens stay valid.
    databases.put(tokenRecord(credentials.token), uid);
    return credentials;
}

} // namespace

std::string randomHex(size_t bytes) {
    std::vector<unsigned char> random(bytes);
    if (RAND_bytes(random.data(), static_cast<int>(bytes)) != 1)
        std::abort(); // Going on would hand out guessable tokens.
    return toHex(random);
}

Credentials signUpGuest(Databases& databases) {
    return issueToken(databases, randomHex(uidBytes));
}

Credentials signInWithFacebook(Databases& databases, const std::string& facebookId) {
    const RecordId account = facebookRecord(facebookId);
    // Only the first sign-in makes a uid; later ones must find the same account.
    if (databases.get(account).isNull())
        databases.put(account, randomHex(uidBytes));
    return issueToken(databases, databases.get(account).asString());
}

std::optional<std::string> userOfToken(const Databases& databases, std::string_view token) {
    const Value uid = databases.get(tokenRecord(token));
    // An unknown token reads as null, and so gives nothing.
    return uid.isString() ? std::optional(uid.asString()) : std::nullopt;
}

bool isFacebookUser(const Databases& databases, const std::string& uid, const std::string& facebookId) {
    return databases.get(facebookRecord(facebookId)) == uid;
}

} // namespace server
