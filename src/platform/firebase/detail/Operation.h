#pragma once

#include "firebase/Database.h"
#include "firebase/detail/Subscription.h"
#include "wire/Messages.h"

#include <memory>

namespace firebase::detail {

/// A request from the moment it is made until it is answered.
struct Operation {
    wire::Request request;
    ResultCompletion<database::DataSnapshot> completion;

    /// Set for a transaction, whose request is first a get and then one swap after another.
    database::TransactionFunction transaction;
    int swaps = 0;

    std::shared_ptr<Subscription> subscription; ///< Set for a listen.
    bool parked = false;                        ///< It was made while the database was offline.

    /// Whether the server would take the request as it is meant, and keep the socket open.
    bool isSendable() const;
    /// Whether it means something on its own socket only.
    bool isTransient() const { return request.op == wire::Op::Listen || request.op == wire::Op::Unlisten; }
    /// Whether sending it again after it took effect changes nothing more: not so for a swap, nor for a
    /// write that adds to what is there.
    bool isRepeatable() const;

    void finish(Error error, const std::optional<wire::Value>& value = {}) const;
    /// Takes the server's answer. True when a transaction goes on, with its next request in place.
    bool answer(const wire::Reply& reply, std::int64_t serverTimeMs);

private:
    bool prepareSwap(const wire::Value& present);
};

Error errorOf(wire::Status status);

} // namespace firebase::detail
