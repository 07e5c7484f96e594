#pragma once

#include "firebase/Result.h"

#include <string>

namespace firebase {
class App;
}

/// Invite links. They need no service: the short form of a link is the deep link itself.
namespace firebase::dynamic_links {

struct DynamicLink {
    std::string url;
};

class Listener {
public:
    virtual ~Listener() = default;
    /// Runs on the layer's thread.
    virtual void OnDynamicLinkReceived(const DynamicLink* link) = 0;
};

/// Sets who hears of opened links, and hands it the last link that nobody has heard of yet.
/// The listener must live until the app is shut down.
void SetListener(App& app, Listener* listener);

struct LinkComponents {
    std::string deepLink;
    std::string domain; ///< "https://" is put in front unless it has a scheme.
    std::string packageName;
    std::string title;
    std::string description;
};

std::string GetLongLink(const LinkComponents& components);

/// Fails when the long link holds no deep link with a scheme.
void GetShortLink(App& app, const std::string& longLink, ResultCompletion<std::string> completion);

} // namespace firebase::dynamic_links
