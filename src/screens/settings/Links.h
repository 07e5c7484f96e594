#pragma once

#include <string>

/// The web addresses that the app's settings name. Each is empty when it is not configured.
namespace zimo::links {

std::string moreGames();
std::string rate();
std::string policy();

/// Opens the address. False, after a toast that says so, when it is empty.
bool open(const std::string& address);

} // namespace zimo::links
