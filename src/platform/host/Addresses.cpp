#include "host/Addresses.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

#include <fmt/core.h>

namespace host {
namespace {

constexpr std::size_t maxHostBytes = 200;

bool consistsOf(std::string_view text, std::string_view characters) {
    return !text.empty() && text.find_first_not_of(characters) == text.npos;
}

bool isHost(std::string_view name) {
    // Only the characters inside the brackets are checked, not the structure of the IPv6 address;
    // "[]" fails because consistsOf refuses empty text.
    if (name.starts_with('[') && name.ends_with(']'))
        return consistsOf(name.substr(1, name.size() - 2), "0123456789abcdef:.");
    return consistsOf(name, "0123456789abcdefghijklmnopqrstuvwxyz-._");
}

} // namespace

std::string canonicalServerUrl(std::string_view url) {
    std::string lower(url);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool secure = lower.starts_with("wss://");
    if (!secure && !lower.starts_with("ws://"))
        return {};

    std::string_view name = std::string_view(lower).substr(lower.find('/') + 2);
    if (name.ends_with('/'))
        name.remove_suffix(1);
    std::uint16_t port = secure ? 443 : 80;
    // In "[::1]" the last colon belongs to the address, so a name that ends in a bracket keeps the
    // default port.
    if (const std::size_t colon = name.rfind(':'); colon != name.npos && !name.ends_with(']')) {
        const std::string_view digits = name.substr(colon + 1);
        // from_chars would stop quietly at the x of "80x", hence the check for digits first; 70000
        // fails as out of range.
        if (!consistsOf(digits, "0123456789") ||
            std::from_chars(digits.begin(), digits.end(), port).ec != std::errc())
            return {};
        name = name.substr(0, colon);
    }
    // A path left after the port's removal fails here too, as a slash is no host character.
    if (!isHost(name) || name.size() > maxHostBytes || port == 0)
        return {};
    return fmt::format("{}://{}:{}", secure ? "wss" : "ws", name, port);
}

bool isLink(std::string_view text) {
    return text.size() <= maxLinkBytes && text.find("://") != text.npos &&
           std::ranges::none_of(text, [](unsigned char c) { return c < ' '; });
}

} // namespace host
