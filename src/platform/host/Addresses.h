#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host {

inline constexpr std::size_t maxLinkBytes = 2048;

/// One spelling for each server: "ws://host:port" or "wss://host:port". Empty when it is no such address.
std::string canonicalServerUrl(std::string_view url);

/// Whether it has the form of a link. What it invites to is for the game to judge.
bool isLink(std::string_view text);

} // namespace host
