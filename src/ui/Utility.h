#pragma once

#include "app/EngineNames.h"
#include "app/Singleton.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

#include <string>
#include <string_view>
#include <vector>

namespace zimo {

enum class SpriteType { SPRITE_FROM_FILE = 0, SPRITE_FROM_FRAME_CACHE = 1 };

/// The toolbox of the screens. Without a running scene, what acts on it does nothing.
/// Engine thread only.
class Utility : public Singleton<Utility> {
public:
    // What every screen is told. A screen may remove itself or others when it hears.

    static bool getIsInternetConnectionOn();
    static void setIsInternetConnectionOn(bool connected) { onNetworkStateChanged(connected); }
    /// Reaches the screens that are direct children of the running scene.
    static void onNetworkStateChanged(bool connected);
    static void changeState(Node* node, bool connected);
    /// Reach those screens and everything under them.
    static void onPauseCalled();
    static void onResumeCalled();
    static void pauseAllSchedulerAndAction(Node* node);
    static void resumeAllSchedulerAndAction(Node* node);

    // Nodes. Makers.h has forms that also place and colour them.

    /// Placed by its centre.
    static LayerColor* createLayer(Color color, Size size);
    /// Null when the file or frame is missing.
    static Sprite* createSprite(std::string_view name, SpriteType type = SpriteType::SPRITE_FROM_FILE);
    /// From the font file in English, and in a system font in every other language.
    static Label* createLabel(const std::string& text, const std::string& font, float size,
                              Size dimensions = {}, HAlign horizontal = HAlign::Left,
                              VAlign vertical = VAlign::Top);
    static void addLayerOnRunningScene(Node* layer);
    static void Create_Default_Bg(Node* node);
    static void setCommingSoonTag(Node* node);
    /// The sprite's texture, which the engine gives mipmaps and clamped edges as it uploads it.
    static Texture* getMipmapSprite(const Sprite* sprite) { return sprite->getSpriteFrame().texture; }

    // Animations and shading.

    /// The frames named prefix, number, suffix, from the frame cache or else from files, played once.
    static Action getFrameAnimation(int first, int last, std::string_view prefix, std::string_view suffix,
                                    float secondsPerFrame);
    /// Pulses for ever between the node's scale and `factor` times it.
    static void startZoomInZoomOutEmphasisEffect(Node* node, int tag, float factor, float duration);
    /// Slides the panel to the centre and darkens the backdrop, if there is one.
    static void startPopUpInAnimation(Node* panel, Node* backdrop);
    /// Shrinks the panel away, and fades and removes the layer, if there is one.
    static void startPopUpOutAnimation(Node* panel, Node* layer);
    static void setSpriteGreyScaled(Node* node);
    static void setSpriteOriginalColor(Node* node);

    // Texts.

    /// Reads "#RRGGBB" and "#AARRGGBB".
    static Color HexToRGB(std::string_view text);
    /// The first two characters as a hexadecimal byte.
    static int HexToDec(std::string_view text);
    /// -1 when it is not there.
    static int getIndexOfElementInVector(const std::vector<std::string>& texts, std::string_view text);
    /// The lines of a file on the search paths; none when it is missing.
    static std::vector<std::string> fileReader(std::string_view name);
    static std::string getFbImageUrlForId(const std::string& id, const std::string& type);
};

} // namespace zimo
