/*
 * Answers a request that carries a known bearer token with that person's id and name as JSON, and
 * any other with a 401.
 */
#include "support/FacebookProvider.h"

#include "wire/Json.h"

namespace test {

FacebookProvider::FacebookProvider(std::map<std::string, Person> people)
    : server([people = std::move(people)](const std::string& request) -> std::string {
          // The line break after the token makes it match as a whole: "ab" is not found in a
          // request that carries "abc".
          for (const auto& [token, person] : people) {
              if (request.find("Authorization: Bearer " + token + "\r\n") != std::string::npos)
                  return WebServer::ok(
                      wire::toJson(wire::Value::Map{{"id", person.id}, {"name", person.name}}));
          }
          return "HTTP/1.0 401 Unauthorized\r\n\r\n{}";
      }) {}

} // namespace test
