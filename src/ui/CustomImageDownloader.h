#pragma once

#include "app/EngineNames.h"
#include "engine/io/Downloader.h"
#include "engine/scene/Sprite.h"

#include <memory>
#include <string>

namespace zimo {

/// Shows a picture by file name or web address, in the size of a placeholder that stands in until then.
///
/// The name may come from another player. So the only files shown are the app's own pictures, and the only
/// addresses fetched are the picture service's and the user's own; for anything else, and when a download
/// fails, the placeholder stays. Downloads are kept in the writable folder. Engine thread only.
class CustomImageDownloader : public Sprite {
public:
    /// `refresh` downloads the picture even when it is cached. Null when the placeholder is missing.
    static CustomImageDownloader* create(const std::string& url, const std::string& placeholder,
                                         bool refresh);
    /// The round picture of an avatar value.
    static CustomImageDownloader* createAvatar(const std::string& avatar);
    bool init(const std::string& address, const std::string& placeholderFile, bool alwaysDownload);

    void changeImage(const std::string& address);
    /// Cuts the picture to the placeholder's shape, and gives it the placeholder's border.
    void setCircular(bool value);

    bool isCircular() const { return circular; }
    const std::string& getImageName() const { return imageName; }
    bool isImageDownloaded() const { return imageDownloaded; }

    /// The name of the address's cache file.
    static std::string getImageNameFromUrl(const std::string& address);
    static bool isHaveAccessTokern(std::string_view address);

private:
    void sendToDownload(const std::string& address);
    void loadTextureAfterDownload();
    SpriteFrame getCircularImageTexture(const SpriteFrame& picture) const;
    void addBorder();

    std::string placeholder;
    std::string imageName;
    /// The app's picture or the cache file; empty when the name may not be shown.
    std::string pictureFile;
    bool refresh = false;
    bool circular = false;
    bool imageDownloaded = false;
    std::unique_ptr<Downloader> downloader;
};

} // namespace zimo
