/*
 * Builds and takes apart invite links as plain text, and brings an opened link together with its
 * listener. Either may come first: both are stored on the network thread, and `deliverLink` runs
 * after each and acts once it has the two.
 */
#include "firebase/DynamicLinks.h"

#include "firebase/App.h"
#include "firebase/detail/Services.h"
#include "firebase/detail/Url.h"

#include <fmt/core.h>

namespace firebase {

void detail::Services::deliverLink() {
    if (!linkListener || !openedLink)
        return;
    linkListener->OnDynamicLinkReceived(&*openedLink);
    // Cleared after the call, so a link is heard once. The pointer given to the listener is valid
    // only during that call.
    openedLink.reset();
}

namespace dynamic_links {
namespace {

constexpr std::string_view deepLinkKey = "/?link=";

bool hasScheme(const std::string& url) {
    return url.find("://") != std::string::npos;
}

std::string deepLinkOf(const std::string& longLink) {
    const std::size_t key = longLink.find(deepLinkKey);
    if (key == std::string::npos)
        return {};
    const std::string rest = longLink.substr(key + deepLinkKey.size());
    // Cut first, unescaped second, so that an escaped '&' inside the deep link does not end it:
    // "a%26b&package=p" is cut to "a%26b" and gives "a&b".
    return detail::unescape(rest.substr(0, rest.find('&')));
}

} // namespace

void SetListener(App& app, Listener* listener) {
    app.GetServices().network.post([&services = app.GetServices(), listener] {
        services.linkListener = listener;
        services.deliverLink();
    });
}

std::string GetLongLink(const LinkComponents& link) {
    using detail::escape;
    return fmt::format("{}{}{}{}&package={}&title={}&description={}",
                       hasScheme(link.domain) ? "" : "https://", link.domain, deepLinkKey,
                       escape(link.deepLink), escape(link.packageName), escape(link.title),
                       escape(link.description));
}

void GetShortLink(App& app, const std::string& longLink, ResultCompletion<std::string> completion) {
    app.GetServices().network.post([link = deepLinkOf(longLink), completion = std::move(completion)] {
        // A long link without the key gives an empty text, which has no scheme and so fails here
        // as well.
        if (hasScheme(link))
            complete(completion, {.value = link});
        else
            complete(completion, {Error::Invalid});
    });
}

} // namespace dynamic_links
} // namespace firebase
