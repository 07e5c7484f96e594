#pragma once

#include "firebase/Database.h"

#include <cstdint>
#include <functional>
#include <list>
#include <string>

namespace zimo {

/// Adds credits to wallets on the server, one after the other, and keeps each on disk until it is known
/// to have landed, so that neither a lost answer nor the end of the process loses it or pays it twice.
/// Engine thread only.
///
/// Each credit is an increment, written together with a tag of its own at "k" beside the coins. An
/// increment whose answer is lost is not sent again by itself, since it may have been applied; the tag that
/// the wallet then holds says whether it was, and it is sent again only if not. With one credit on its way at
/// a time, in the order they were made, the tag of the last says which of a user's credits have landed.
///
/// A credit is sent only while its own user is signed in. Those that an earlier run left are taken up when
/// `resume` names their user.
class WalletCredits {
public:
    using Done = std::function<void(firebase::Error)>;
    using SignedInUid = std::function<std::string()>;

    explicit WalletCredits(SignedInUid signedIn) : signedInUid(std::move(signedIn)) {}

    /// `stats` is the statistics node of `uid`, "S" / uid. The credit is on disk when this returns, together
    /// with whatever else the caller has stored. `done`, if set, hears once on the engine thread: `None` once
    /// it has landed, `Denied` or `Invalid` if the server refuses it, and `Unavailable` if it waits for a
    /// later `resume`, as when its user is no longer signed in or the server could not write.
    void add(const firebase::database::DatabaseReference& stats, const std::string& uid, std::int64_t delta,
             Done done);
    /// Sends the credits of `uid` that wait, those of earlier runs included, while `uid` is signed in.
    void resume(const firebase::database::DatabaseReference& stats, const std::string& uid);

    /// The credits on disk that are not known to have landed, of every user.
    static int waiting();

private:
    struct Credit {
        std::string uid;
        std::string tag;
        std::int64_t delta = 0;
        /// Whether it may have landed without an answer saying so; it is sent again only after a look.
        bool unsure = false;
        firebase::database::DatabaseReference stats; ///< Unset until its user is named.
        Done done;
    };
    using Credits = std::list<Credit>;

    void load();
    void store() const;
    std::string newTag();
    void sendNext();
    Credits::iterator find(const std::string& tag);
    void send(Credits::iterator credit);
    void onWritten(const std::string& tag, firebase::Error error);
    void look(Credits::iterator credit);
    void onTagRead(const std::string& tag, const std::string& landedTag);
    void finish(Credits::iterator credit, firebase::Error error);
    /// Those of `from` to `to` that are `which`.
    void finish(Credits::iterator from, Credits::iterator to, const std::function<bool(const Credit&)>& which,
                firebase::Error error);
    void pause(Credits::iterator credit);

    SignedInUid signedInUid;
    Credits credits;
    bool loaded = false;
    bool sending = false;
    std::int64_t runMs = -1; ///< Tells this device's tags from another's.
};

} // namespace zimo
