#pragma once

#include "backend/FirebaseCallback.h"
#include "backend/NodeWatch.h"
#include "records/User.h"

namespace zimo {

/// The state of one request of `FireBaseDB`, from its start to its outcome.
struct FirebaseNode : CallbackManager {
    virtual ~FirebaseNode() = default;

    firebase::database::DatabaseReference reference;
    NodeWatch listener; ///< Attached while the request reads.
};

/// A request that reads or writes the player's profile.
struct UserNode : FirebaseNode {
    engine::RefPtr<User> user; ///< The record to write, or to compare with.
};

} // namespace zimo
