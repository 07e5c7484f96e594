#pragma once

#include "firebase/Result.h"
#include "firebase/Settings.h"
#include "firebase/detail/Network.h"
#include "wire/Value.h"

#include <list>
#include <thread>

namespace firebase::detail {

/// JSON calls to the server, each on a thread of its own. Network thread only.
class Http {
public:
    using Answer = std::function<void(Error, const wire::Value& body)>;

    Http(Network& thread, const Settings& appSettings) : network(thread), settings(appSettings) {}

    /// `answer` runs on the network thread, within the settings' patience. The token may be empty.
    void post(std::string_view path, const wire::Value& body, const std::string& token, Answer answer);

    bool isIdle() const { return calls.empty(); }
    void setOutage(bool on) { outage = on; }
    /// Abandons the calls in progress. For any thread, once the network thread has ended.
    void stop() { calls.clear(); }

private:
    Network& network;
    const Settings& settings;
    std::list<std::jthread> calls;
    bool outage = false;
};

} // namespace firebase::detail
