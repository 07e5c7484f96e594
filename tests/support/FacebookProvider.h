#pragma once

#include "support/WebServer.h"

#include <map>
#include <string>

namespace test {

/// Stands where `--facebook-url` points, on loopback.
class FacebookProvider {
public:
    struct Person {
        std::string id;
        std::string name;
    };

    /// Knows these access tokens, and refuses every other.
    explicit FacebookProvider(std::map<std::string, Person> people);

    std::string url() const { return server.url() + "/me"; }

private:
    WebServer server;
};

} // namespace test
