#pragma once

#include <functional>
#include <optional>

namespace firebase {

enum class Error {
    None,
    Denied,       ///< Nobody is signed in, or the server's rules forbid it.
    Invalid,      ///< An unset reference, a bad key, or a value that the database cannot hold.
    Aborted,      ///< The transaction's function gave up.
    Conflict,     ///< A transaction lost to other writers too often.
    Disconnected, ///< The server was out of reach, or its answer was lost.
    Unavailable,  ///< The server could not do it, or too many requests are waiting.
};

/// The outcome of a request that yields something.
template <class T>
struct Result {
    Error error = Error::None;
    std::optional<T> value; ///< Always there on success.

    bool Succeeded() const { return error == Error::None; }
};

/// Completions are called at most once, on the layer's own thread, and are destroyed there: let them
/// capture plain values, never a reference-counted engine object. An empty one is not called.
using Completion = std::function<void(Error)>;
template <class T>
using ResultCompletion = std::function<void(const Result<T>&)>;

template <class T>
void complete(const ResultCompletion<T>& completion, const Result<T>& result) {
    if (completion)
        completion(result);
}

} // namespace firebase
