#pragma once

#include <map>
#include <string>
#include <thread>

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
    ~FacebookProvider();

    const std::string& url() const { return address; }

private:
    int listener;
    std::string address;
    std::thread thread;
};

} // namespace test
