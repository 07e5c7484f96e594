#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"

#include <functional>
#include <string_view>
#include <utility>

namespace engine {

/// Picture files are drawn at twice their size in design units.
inline constexpr float filePixelsPerUnit = 2;

/// A picture for the renderer. It goes to GL when it is first drawn, so it needs none until then.
class Texture : public Ref {
public:
    /// `file` is the path that the pixels came from, if they did.
    Texture(Image pixels, float pixelsPerUnit, std::string file = {});
    ~Texture() override;

    /// The picture of that name on the search paths, read once and then cached.
    /// Null, with a log line, when it is missing or cannot be decoded.
    static Texture* load(std::string_view file);
    /// Reads a file on another thread, for a window of the usual size and the `load` that finds this path.
    static void preload(const std::string& fullPath);
    /// Preloads the picture of that name unless it is cached or on its way: a screen about to open then
    /// waits for no decoding.
    static void warm(std::string_view file);
    /// The names that `build` passes to `load`, cached or not, each once: what to warm before the same
    /// screen is built again.
    static std::vector<std::string> namesLoadedBy(const std::function<void()>& build);
    /// Uploads one picture that was read ahead and has arrived, so that the screen which shows it need
    /// not, and says whether more have arrived. Does nothing without GL.
    static bool uploadArrived();
    /// Forgets the cached picture, so that the next `load` reads the file again.
    static void forget(std::string_view file);
    /// Forgets the cached pictures that nobody else holds.
    static void forgetUnused();

    Size getSize() const { return size; }
    /// The file's name without its folder; empty for a texture that came from none.
    std::string_view getFileName() const;
    bool isOpaque();
    /// Parts of the picture, in texture coordinates, where it samples only opaque pixels when drawn with
    /// this many of its pixels to a pixel of the view, at the most, along either side; none when there are
    /// none.
    const std::vector<Rect>& opaqueCoordinates(float picturePixelsPerViewPixel);
    /// Its width and height in pixels, as uploaded.
    std::pair<int, int> getPixelSize();

    /// Binds it for drawing in a view of that density, uploading it if need be.
    void bind(float viewPixelsPerUnit);
    /// How many uploads there have been in this process.
    static int getUploadCount();
    /// How many pictures `load` has had to decode itself, on the engine thread, in this process.
    static int getReadCount();

private:
    static RefPtr<Texture> read(const std::string& fullPath);
    void prepare(bool halve);
    void findOpaqueLevels();
    void upload(bool halve);

    Image image;
    /// Each half the size of the one before, down to a pixel; none for a large picture.
    std::vector<Image> mipmaps;
    std::string path;
    Size size;
    std::optional<bool> opaque;
    /// For each level of `image` and `mipmaps` as they were last made: its opaque part, in texture
    /// coordinates, with a pixel to spare each side for the filtering.
    std::vector<std::vector<Rect>> opaqueLevels;
    std::pair<int, int> pixelSize;
    /// The last answer of `opaqueCoordinates`, as a picture is drawn alike from frame to frame.
    std::pair<float, std::vector<Rect>> lastOpaqueCoordinates{-1, {}};
    bool mipmapped = true;
    bool large;
    unsigned name = 0;
    bool halved = false;
};

} // namespace engine
