/*
 * Maps a name or address to one local file and shows that file, or the placeholder when there is
 * none. `changeImage` makes the choice, shows what is already on disk and starts a download if one
 * is allowed and needed. The download writes to the same path, and its success runs the same
 * loading step again. That step also applies the circular cut, so `setCircular` only has to repeat
 * it.
 */
#include "ui/CustomImageDownloader.h"

#include "app/FacebookHandler.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/RenderTexture.h"
#include "engine/system/Host.h"
#include "ui/Makers.h"
#include "ui/StringUtil.h"
#include "ui/UserUtility.h"

#include <algorithm>

#include <fmt/core.h>

namespace zimo {
namespace {

constexpr auto avatarPlaceholder = "avatar_men.png";
// `setCircular` finds the border by this name to remove it.
constexpr auto borderName = "border";
constexpr std::string_view tokenMark = "access_token";
/// Leaves room, within a file name's 255 bytes, for a digest and the downloader's temporary suffix.
constexpr std::size_t maxPlainNameBytes = 200;

// Upper case passes too, because the text is lowered first. Empty text passes as well, so callers
// that need a name must test for one.
bool holdsOnlyLettersDigitsAnd(std::string_view text, std::string_view others) {
    return std::ranges::all_of(StringUtil::toLower(std::string(text)), [others](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || others.find(c) != std::string_view::npos;
    });
}

// A slash is not among the allowed characters, so the name cannot point into another folder. A
// file of the same name in the writable folder, where downloads are kept, rules the name out.
bool isAppPicture(const std::string& name) {
    return holdsOnlyLettersDigitsAnd(name, "_-.") && (name.ends_with(".png") || name.ends_with(".webp")) &&
           files::exists(name) && !files::exists(files::getWritablePath() + name);
}

/// An address that stays under the service's base. One with a token would take the cache file of the
/// user's own picture.
bool isServiceAddress(std::string_view address) {
    const std::string& base = getHost().getSettings().pictureServiceUrl;
    // Without the closing slash, a base would also match a longer host name that merely begins
    // with it.
    if (!base.ends_with('/') || !address.starts_with(base))
        return false;
    const std::string_view rest = address.substr(base.size());
    // "%" is not allowed either, so ".." cannot be written in its encoded form "%2e%2e".
    return holdsOnlyLettersDigitsAnd(rest, "_-./?=&") && rest.find("..") == std::string_view::npos &&
           !CustomImageDownloader::isHaveAccessTokern(rest);
}

// The user's own address must match as a whole. While it is empty nothing can equal it here, as
// the scheme is required first.
bool mayDownload(const std::string& address) {
    return (address.starts_with("http://") || address.starts_with("https://")) &&
           (isServiceAddress(address) || address == FacebookHandler::getProfileUri());
}

// Everything after the mark goes, including later parameters: "a?access_token=xyz&b=1" becomes
// "a?access_token=...".
std::string withoutToken(const std::string& address) {
    const std::size_t token = address.find(tokenMark);
    return token == std::string::npos ? address : address.substr(0, token + tokenMark.size()) + "=...";
}

// The description is cut as well, since it may quote the address. The identifier and path need no
// cut, because `getImageNameFromUrl` gives addresses with a token a fixed name.
void logFailure(const DownloadTask& task, const DownloadError& error) {
    log("Failed to download : %s, identifier(%s) storagePath(%s) error code(%d), internal error code(%d) "
        "desc(%s)",
        withoutToken(task.url).c_str(), task.identifier.c_str(), task.storagePath.c_str(), error.code,
        error.internalCode, withoutToken(error.description).c_str());
}

} // namespace

CustomImageDownloader* CustomImageDownloader::create(const std::string& url, const std::string& placeholder,
                                                     bool refresh) {
    return make<CustomImageDownloader>(url, placeholder, refresh);
}

CustomImageDownloader* CustomImageDownloader::createAvatar(const std::string& avatar) {
    auto* picture = create(UserUtility::getAvtar(avatar), avatarPlaceholder, false);
    if (picture)
        picture->setCircular(true);
    return picture;
}

bool CustomImageDownloader::init(const std::string& address, const std::string& placeholderFile,
                                 bool alwaysDownload) {
    // The placeholder goes in first because its size becomes the sprite's, which later pictures
    // are fitted to.
    if (!placeholderFile.empty() && !setTexture(placeholderFile))
        return false;
    placeholder = placeholderFile;
    refresh = alwaysDownload;
    // Reads both `placeholder` and `refresh`, so it has to come after them.
    changeImage(address);
    return true;
}

bool CustomImageDownloader::isHaveAccessTokern(std::string_view address) {
    return address.find(tokenMark) != std::string_view::npos;
}

std::string CustomImageDownloader::getImageNameFromUrl(const std::string& address) {
    // All addresses with a token share one file, so a renewed token reuses it and never becomes
    // part of a file name.
    if (isHaveAccessTokern(address))
        return "\\profilePic";
    std::string name = address;
    // Slashes would name folders; "a/b.png" becomes the single file name "a\b.png".
    std::ranges::replace(name, '/', '\\');
    if (name.size() <= maxPlainNameBytes)
        return name;
    // At most 200 bytes and 16 hex digits, 216 in all. The hash covers the whole address, so long
    // ones that differ only at the end still get names of their own.
    return fmt::format("{}{:016x}", StringUtil::cut(name, maxPlainNameBytes),
                       std::hash<std::string>{}(address));
}

void CustomImageDownloader::changeImage(const std::string& address) {
    // Must come first: the old download's success handler reads `pictureFile`, which is about to
    // name another picture.
    downloader.reset();
    imageName = getImageNameFromUrl(address);
    const bool remote = mayDownload(address);
    pictureFile = remote ? files::getWritablePath() + imageName : isAppPicture(address) ? address : "";

    // Sets `imageDownloaded`, which the next test needs. With `refresh`, the cached picture is on
    // show while the new one loads.
    loadTextureAfterDownload();
    if (remote && (!imageDownloaded || refresh))
        sendToDownload(address);
}

void CustomImageDownloader::sendToDownload(const std::string& address) {
    // The downloader dies with this sprite, and reports nothing after that.
    downloader = std::make_unique<Downloader>();
    downloader->onError = logFailure;
    downloader->onSuccess = [this](const DownloadTask&) {
        // With `refresh`, the old picture may have been loaded from this same path; forgetting it
        // lets the new file be read.
        Texture::forget(pictureFile);
        loadTextureAfterDownload();
    };
    // `accepts` tries to decode the file, so an error page sent in place of a picture is not taken
    // for one.
    downloader->download({.url = address,
                          .storagePath = pictureFile,
                          .identifier = imageName,
                          .accepts = [](const std::string& path) { return Image::load(path).has_value(); }});
}

void CustomImageDownloader::loadTextureAfterDownload() {
    const SpriteFrame picture =
        !pictureFile.empty() && files::exists(pictureFile) ? loadPicture(pictureFile) : SpriteFrame{};
    // True for the app's own pictures as well, not only for downloaded ones.
    imageDownloaded = static_cast<bool>(picture);

    // A new frame may bring its own size, so the current one is kept and put back. It is empty
    // only when no placeholder or picture came before, and then the picture's size stays.
    const Size size = getContentSize();
    if (picture)
        setSpriteFrame(circular ? getCircularImageTexture(picture) : picture);
    else if (!placeholder.empty())
        setTexture(placeholder);
    if (!size.isEmpty())
        setContentSize(size);
}

SpriteFrame CustomImageDownloader::getCircularImageTexture(const SpriteFrame& picture) const {
    if (placeholder.empty())
        return picture;
    auto* mask = make<Sprite>(placeholder);
    mask->setAnchorPoint(anchor::bottomLeft);
    const Size size = mask->getContentSize();

    // Drawn over the mask, the picture takes the mask's alpha.
    auto* cover = make<Sprite>(picture);
    // The larger ratio fills the mask with no gaps. A 200 by 150 picture on a 100 by 100 mask
    // scales by max(0.5, 0.67) to about 133 by 100, and the sides are cut off.
    cover->setScale(std::max(size.width / picture.getSize().width, size.height / picture.getSize().height));
    cover->setPosition(size.centre());
    cover->setBlendFunc({BlendFactor::DestinationAlpha, BlendFactor::OneMinusSourceAlpha});

    // The mask must be drawn first, as the cover's blending reads the alpha it leaves behind.
    const auto* cut = make<RenderTexture>(size, std::vector<Node*>{mask, cover});
    return cut ? cut->getSpriteFrame() : picture;
}

void CustomImageDownloader::setCircular(bool value) {
    if (std::exchange(circular, value) == value)
        return;
    removeChildByName(borderName);
    if (circular)
        addBorder();
    // The placeholder already has its shape, so only a real picture needs drawing again.
    if (imageDownloaded)
        loadTextureAfterDownload();
}

void CustomImageDownloader::addBorder() {
    // The avatar placeholder gets a border too, but at opacity 0; other placeholders get none.
    const bool visibleBorder = placeholder == "default_women.png";
    if (!visibleBorder && placeholder != avatarPlaceholder)
        return;
    auto* border = addSprite(this, visibleBorder ? "default_pic1border.png" : "default_pic_border.png",
                             {.at = centreOf(this), .z = 1});
    border->setName(borderName);
    border->setOpacity(visibleBorder ? 255 : 0);
}

} // namespace zimo
