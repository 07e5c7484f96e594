/*
 * Builds the addresses behind the settings popup's link buttons and hands them to the host. The
 * builders read the host's settings on each call and give an empty string where a needed value is
 * missing, which open turns into a toast and a false result.
 */
#include "screens/settings/Links.h"

#include "engine/core/PercentEncoding.h"
#include "engine/system/Host.h"
#include "ui/LanguageManager.h"
#include "ui/Toast.h"

#include <fmt/core.h>

namespace zimo::links {
namespace {

std::string storePage(std::string_view page, const std::string& id) {
    const std::string& host = getHost().getSettings().storeHost;
    // The id is encoded because a character such as & would otherwise end its value in the query.
    return host.empty() || id.empty()
               ? ""
               : fmt::format("https://{}/store/apps/{}?id={}", host, page, percentEncoded(id));
}

} // namespace

std::string moreGames() {
    return storePage("developer", getHost().getSettings().storeDeveloper);
}

std::string rate() {
    return storePage("details", getHost().getSettings().storePackage);
}

std::string policy() {
    const std::string& host = getHost().getSettings().makerHost;
    return host.empty() ? "" : fmt::format("https://{}/", host);
}

bool open(const std::string& address) {
    if (address.empty())
        Toast::showToast(tr("link_not_configured"));
    else
        getHost().openUrl(address);
    return !address.empty();
}

} // namespace zimo::links
