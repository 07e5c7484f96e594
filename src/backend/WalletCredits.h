#pragma once

#include "firebase/Database.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace zimo {

/// Adds credits to wallets on the server, one after the other. Engine thread only.
///
/// Each credit is an increment, written together with a tag of its own at "k" beside the coins. An
/// increment whose answer is lost is not sent again by itself, since it may have been applied; the tag that
/// the wallet then holds says whether it was, and it is sent again only if not. With one credit on its way at
/// a time, the tag of the last is enough.
class WalletCredits {
public:
    using Done = std::function<void(firebase::Error)>;

    /// `stats` is the user's statistics node, "S" / uid. `done`, if set, hears the outcome on the engine
    /// thread.
    void add(const firebase::database::DatabaseReference& stats, std::int64_t delta, Done done);

private:
    struct Credit {
        firebase::database::DatabaseReference stats;
        std::int64_t delta;
        std::string tag;
        Done done;
    };

    void sendFirst();
    void onWritten(firebase::Error error);
    void finishFirst(firebase::Error error);

    std::deque<Credit> queue;
    std::int64_t runMs = -1; ///< Names this run in its tags.
    std::int64_t made = 0;
};

} // namespace zimo
