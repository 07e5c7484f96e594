#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Finds and reads the app's files. Engine thread only.
namespace engine::files {

/// Set by the host before the app launches.
void setAssetRoot(std::string folder);
void setWritablePath(std::string folder);
/// Ends in "/".
const std::string& getWritablePath();

/// Folders to look in, in order; relative ones lie under the asset root, which is searched last.
void setSearchPaths(std::vector<std::string> folders);

/// The path of the first regular file of that name on the search paths; empty when there is none.
/// An absolute name stands for itself, so check a name that comes from outside before passing it.
std::string fullPathFor(std::string_view name);
bool exists(std::string_view name);
/// The whole file; empty when it is missing.
std::string readText(std::string_view name);

} // namespace engine::files
