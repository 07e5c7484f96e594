#pragma once

#include <string>

namespace engine {

/// What differs between installations of the app. An empty address is not configured.
struct AppSettings {
    /// The classes whose static methods the host answers.
    std::string activityClass = "zimo/AppActivity";
    std::string deviceQueryClass = "zimo/DeviceQueries";

    /// The base address of the social picture service, ending in "/".
    std::string pictureServiceUrl;

    std::string linkDomain;
    std::string linkWebBase = "zimo://play";

    /// The store's host name, the app's and its maker's names there, and the maker's own host name.
    std::string storeHost;
    std::string storePackage = "zimo";
    std::string storeDeveloper;
    std::string makerHost;
};

} // namespace engine
