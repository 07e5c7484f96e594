/*
 * Checks requests before they are sent and turns each answer into a completion call or the next
 * step of a transaction. A transaction begins as a get. The value read goes through the
 * transaction function, and the outcome is sent as a swap that expects that same value. A conflict
 * brings another value and another round, until a swap is taken, the function aborts, nothing
 * changes or the swaps run out.
 */
#include "firebase/detail/Operation.h"

#include "firebase/detail/Convert.h"

#include <algorithm>

namespace firebase::detail {
namespace {

constexpr int maxSwaps = 100;
/// What the request's id may add to its frame.
constexpr std::size_t idBytes = 20;

bool isStorableAt(std::string_view path, std::size_t depthAbove, const wire::Value& value) {
    const auto keys = wire::parsePath(path);
    return keys && wire::isStorable(value, depthAbove + keys->size());
}

bool holdsIncrement(const wire::Value& value) {
    if (!value.isMap())
        return false;
    // A ".sv" that holds a map marks an increment; one that holds a plain value does not, so such
    // a write stays repeatable.
    if (value[".sv"].isMap())
        return true;
    return std::ranges::any_of(value.asMap(), [](const auto& child) { return holdsIncrement(child.second); });
}

} // namespace

bool Operation::isRepeatable() const {
    return request.op != wire::Op::Swap && !holdsIncrement(request.value);
}

Error errorOf(wire::Status status) {
    switch (status) {
    case wire::Status::Ok: return Error::None;
    case wire::Status::Denied: return Error::Denied;
    case wire::Status::Invalid: return Error::Invalid;
    case wire::Status::Conflict: return Error::Conflict;
    default: return Error::Unavailable;
    }
}

bool Operation::isSendable() const {
    const auto node = wire::parsePath(request.path);
    if (!node || wire::encode(request).size() + idBytes > wire::maxClientFrameBytes)
        return false;
    if (request.op != wire::Op::Update)
        return wire::isStorable(request.value, node->size());
    // The keys of an update are themselves paths below the node. With a node 2 keys deep, a child
    // "a/b" is checked as a value at depth 4.
    return std::ranges::all_of(request.value.asMap(), [&](const auto& child) {
        return !child.first.empty() && isStorableAt(child.first, node->size(), child.second);
    });
}

void Operation::finish(Error error, const std::optional<wire::Value>& value) const {
    Result<database::DataSnapshot> result{error};
    if (value)
        result.value = snapshotOf(request.path, *value);
    complete(completion, result);
}

bool Operation::answer(const wire::Reply& reply, std::int64_t serverTimeMs) {
    const Error error = errorOf(reply.status);
    const wire::Value present = reply.value.value_or(wire::Value());
    const bool swapped = request.op == wire::Op::Swap;

    // A get goes on when it succeeds, a swap when it conflicts; every other answer ends the
    // transaction.
    if (transaction && error == (swapped ? Error::Conflict : Error::None))
        return prepareSwap(present);
    // A swap that succeeded reports its own value with the server's time filled in, and one that
    // failed reports the value it expected.
    if (swapped)
        finish(error, error == Error::None ? wire::stored(request.value, serverTimeMs) : request.expected);
    else
        finish(error, error == Error::None ? std::optional(present) : std::nullopt);
    return false;
}

bool Operation::prepareSwap(const wire::Value& present) {
    const auto end = [&](Error error) {
        finish(error, present);
        return false;
    };
    // The 101st call gives up, so at most 100 swaps are sent.
    if (++swaps > maxSwaps)
        return end(Error::Conflict);
    Variant value = fromWire(present);
    if (transaction(value) == database::TransactionResult::Abort)
        return end(Error::Aborted);

    // The new request is complete before it replaces the old one, so the path is still there to be
    // copied.
    request = {.op = wire::Op::Swap, .path = request.path, .value = toWire(value), .expected = present};
    // An unchanged value needs no write, so the transaction succeeds without another round trip.
    if (request.value == present)
        return end(Error::None);
    return isSendable() || end(Error::Invalid);
}

} // namespace firebase::detail
