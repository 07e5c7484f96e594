/*
 * Passes app events on to the screens and gathers helpers for nodes, animations, colours, files
 * and addresses. Events start at the running scene: forEachScreen picks its direct children that
 * are CustomLayerColor, and a visit then tells that screen alone (network) or walks down its whole
 * subtree (pause and resume). The helpers keep no state between calls; they act on the nodes
 * passed in or return new objects.
 */
#include "ui/Utility.h"

#include "app/AppHelper.h"
#include "engine/io/Files.h"
#include "engine/render/ShaderProgram.h"
#include "engine/system/Host.h"
#include "ui/CustomLayerColor.h"
#include "ui/Makers.h"
#include "ui/StringUtil.h"

#include <algorithm>
#include <charconv>

#include <fmt/core.h>

namespace zimo {
namespace {

constexpr float popUpSlideSeconds = 0.4f;
constexpr float popUpFadeSeconds = 0.2f;
// Out of 255, so the backdrop ends at about 78 percent opacity.
constexpr std::uint8_t backdropOpacity = 200;

/// Walks a copy of the list, since a visit may remove children.
void forEachChild(const Node* parent, const std::function<void(Node*)>& visit) {
    // A null parent is skipped, which is what makes the events do nothing while no scene is
    // running.
    if (parent)
        for (Node* child : std::vector(parent->getChildren()))
            visit(child);
}

void forEachScreen(const std::function<void(Node*)>& visit) {
    forEachChild(director().getRunningScene(), [&](Node* child) {
        if (dynamic_cast<CustomLayerColor*>(child))
            visit(child);
    });
}

} // namespace

bool Utility::getIsInternetConnectionOn() {
    return AppHelper::getInstance()->isConnectedToInternet();
}

void Utility::onNetworkStateChanged(bool connected) {
    forEachScreen([connected](Node* screen) { changeState(screen, connected); });
}

void Utility::changeState(Node* node, bool connected) {
    // Nodes of other types are ignored, so this may be called with any node.
    if (auto* screen = dynamic_cast<CustomLayerColor*>(node))
        screen->onNetworkStateChanged(connected);
}

void Utility::onPauseCalled() {
    forEachScreen(pauseAllSchedulerAndAction);
}

void Utility::onResumeCalled() {
    forEachScreen(resumeAllSchedulerAndAction);
}

// Pauses the node before telling it, then goes down through children of every type, so a screen
// nested under a plain node still gets its onPause.
void Utility::pauseAllSchedulerAndAction(Node* node) {
    node->pause();
    if (auto* screen = dynamic_cast<CustomLayerColor*>(node))
        screen->onPause();
    forEachChild(node, pauseAllSchedulerAndAction);
}

void Utility::resumeAllSchedulerAndAction(Node* node) {
    node->resume();
    if (auto* screen = dynamic_cast<CustomLayerColor*>(node))
        screen->onResume();
    forEachChild(node, resumeAllSchedulerAndAction);
}

LayerColor* Utility::createLayer(Color color, Size size) {
    auto* layer = make<LayerColor>(color, size);
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setAnchorPoint(anchor::centre);
    return layer;
}

Sprite* Utility::createSprite(std::string_view name, SpriteType type) {
    switch (type) {
    case SpriteType::SPRITE_FROM_FILE: return make<Sprite>(name);
    case SpriteType::SPRITE_FROM_FRAME_CACHE: return make<Sprite>(findSpriteFrame(name));
    }
    return nullptr;
}

Label* Utility::createLabel(const std::string& text, const std::string& font, float size, Size dimensions,
                            HAlign horizontal, VAlign vertical) {
    // Empty text takes the system font even in English, and a label keeps that choice if its text
    // is set later through the label itself.
    const bool system =
        LanguageManager::getInstance()->getLanguage() != LanguageManager::english || text.empty();
    return make<Label>(text, Font{font, size, system}, dimensions, horizontal, vertical);
}

void Utility::addLayerOnRunningScene(Node* layer) {
    // Without a running scene the layer is not attached anywhere, but the unused textures are
    // still dropped.
    if (Scene* scene = director().getRunningScene())
        scene->addChild(layer);
    // As after a change of scene: the pictures of closed popups are not needed soon.
    Texture::forgetUnused();
}

void Utility::Create_Default_Bg(Node* node) {
    const Size size = visibleRect().size.scaled(1, 0.06f);
    addNineSlice(
        node, "flat_default.png",
        {.size = size, .at = visibleRect().at(0.5f, 1) + size.at(0, 0.0035f), .anchor = anchor::bottom});
}

void Utility::setCommingSoonTag(Node* node) {
    addSprite(node, "coming_soon_ribbon.png", {.at = at(node, 0.045f, 0.77f), .anchor = anchor::left});
}

Action Utility::getFrameAnimation(int first, int last, std::string_view prefix, std::string_view suffix,
                                  float secondsPerFrame) {
    std::vector<SpriteFrame> frames;
    // Both ends are included and numbers are not padded: 1 to 3 with "coin" and ".png" gives
    // coin1.png, coin2.png and coin3.png. If first is greater than last, the animation has no
    // frames.
    for (int number = first; number <= last; ++number) {
        const std::string name = fmt::format("{}{}{}", prefix, number, suffix);
        const SpriteFrame cached = findSpriteFrame(name);
        frames.push_back(cached ? cached : loadPicture(name));
    }
    return act::animate(std::move(frames), secondsPerFrame);
}

void Utility::startZoomInZoomOutEmphasisEffect(Node* node, int tag, float factor, float duration) {
    // The scale at the time of the call is the one the pulse returns to, so call this while the
    // node is at rest. From 1 with factor 1.2 and duration 0.5 it grows to 1.2, holds for 0.1 and
    // shrinks back, 1.1 seconds a round.
    const float scale = node->getScale();
    // Drawn as one layer, since the pulse runs for as long as the node is shown.
    node->setDrawnAsPicture(true);
    node->runAction(act::forever(act::sequence({act::scaleTo(duration, scale * factor), act::delay(0.1f),
                                                act::scaleTo(duration, scale)})),
                    tag);
}

void Utility::startPopUpInAnimation(Node* panel, Node* backdrop) {
    // Starts from wherever the panel stands, so the caller has to place it off the centre first
    // for a slide to be seen.
    panel->runAction(act::moveTo(popUpSlideSeconds, visibleRect().centre(), ease::out(0.8f)));
    if (backdrop)
        backdrop->runAction(act::fadeTo(popUpFadeSeconds, backdropOpacity));
}

void Utility::startPopUpOutAnimation(Node* panel, Node* layer) {
    panel->runAction(act::scaleTo(popUpFadeSeconds, 0));
    // Fade and shrink take the same 0.2 seconds, so the layer is removed as the panel reaches
    // zero. The panel itself is not removed here: it goes with the layer if it is inside it, and
    // otherwise stays at scale 0.
    if (layer)
        layer->runAction(act::sequence({act::fadeOut(popUpFadeSeconds), act::removeSelf()}));
}

void Utility::setSpriteGreyScaled(Node* node) {
    node->setShaderProgram(ShaderProgram::load("gray.vsh", "gray.fsh"));
}

void Utility::setSpriteOriginalColor(Node* node) {
    // Swaps in another fragment shader beside the same vertex shader. It does not bring back a
    // program that the node had before setSpriteGreyScaled.
    node->setShaderProgram(ShaderProgram::load("gray.vsh", "gray_original.fsh"));
}

Color Utility::HexToRGB(std::string_view text) {
    const auto byte = [text](std::size_t index) {
        // Pair number index starts at 1 + 2 * index, past the "#". The min keeps the start within
        // the text, since substr throws beyond the end; a missing pair then reads as 0.
        return static_cast<std::uint8_t>(HexToDec(text.substr(std::min(1 + 2 * index, text.size()))));
    };
    // "#FF8000" has 7 characters and gives 255, 128, 0. "#80FF8000" has 9, so its first pair
    // becomes the alpha, which Color takes last: 255, 128, 0, 128.
    return text.size() < 8 ? Color{byte(0), byte(1), byte(2)} : Color{byte(1), byte(2), byte(3), byte(0)};
}

int Utility::HexToDec(std::string_view text) {
    const std::string_view digits = text.substr(0, 2);
    int value = 0;
    // Stops at the first character that is no hexadecimal digit and leaves 0 if there is none:
    // "FF" gives 255, "1G" gives 1 and "G1" gives 0.
    std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    return value;
}

int Utility::getIndexOfElementInVector(const std::vector<std::string>& texts, std::string_view text) {
    const auto found = std::ranges::find(texts, text);
    return found == texts.end() ? -1 : static_cast<int>(found - texts.begin());
}

std::vector<std::string> Utility::fileReader(std::string_view name) {
    // Blank lines within the file come back as empty strings, so callers have to expect them. A
    // carriage return before the line break stays on its line.
    return StringUtil::splitString(files::readText(name), "\n");
}

std::string Utility::getFbImageUrlForId(const std::string& id, const std::string& type) {
    // An id that contains ".png" is taken as a picture name already and returned unchanged, as is
    // an empty one.
    if (id.empty() || id.find(".png") != std::string::npos)
        return id;
    return getHost().getSettings().pictureServiceUrl + id + "/picture?type=" + type;
}

} // namespace zimo
