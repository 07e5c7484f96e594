#include "support/FacebookProvider.h"

#include "support/RawSocket.h"
#include "wire/Json.h"

#include <fmt/core.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test {
namespace {

std::string answerTo(const std::string& request,
                     const std::map<std::string, FacebookProvider::Person>& people) {
    for (const auto& [token, person] : people) {
        if (request.find("Authorization: Bearer " + token + "\r\n") != std::string::npos)
            return "HTTP/1.0 200 OK\r\n\r\n" +
                   wire::toJson(wire::Value::Map{{"id", person.id}, {"name", person.name}});
    }
    return "HTTP/1.0 401 Unauthorized\r\n\r\n{}";
}

} // namespace

FacebookProvider::FacebookProvider(std::map<std::string, Person> people)
    : listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in local{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof local;
    auto* generic = reinterpret_cast<sockaddr*>(&local);
    if (bind(listener, generic, size) != 0 || listen(listener, 16) != 0 ||
        getsockname(listener, generic, &size) != 0)
        std::abort();
    address = fmt::format("http://127.0.0.1:{}/me", ntohs(local.sin_port));

    thread = std::thread([this, people = std::move(people)] {
        for (int accepted = 0; (accepted = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
            RawSocket client(accepted);
            client.write(answerTo(client.readThrough("\r\n\r\n").value_or(""), people));
        }
    });
}

FacebookProvider::~FacebookProvider() {
    shutdown(listener, SHUT_RDWR);
    thread.join();
    close(listener);
}

} // namespace test
