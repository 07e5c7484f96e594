#pragma once

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "ui/CustomButton.h"
#include "ui/LanguageManager.h"

// Each maker builds a node, places it, adds it to its parent and returns it, never null:
//
//     addLabel(panel, tr("coins"), {.size = 28, .color = palette::ink, .at = at(panel, 0.5f, 0.8f)});
//     addButton(panel, "softgreen.png", {.size = {260, 90}, .at = at(panel, 0.5f, 0.2f)},
//               {.text = tr("ok"), .color = palette::onGreen}, [this] { close(); });

namespace zimo {

namespace palette {
inline constexpr Color ink{57, 68, 159}; ///< Text on a popup's panel.
inline constexpr Color titleOutline{2, 66, 140};
inline constexpr Color onGreen{20, 60, 47}; ///< Titles on the green and the yellow buttons.
inline constexpr Color onYellow{94, 70, 20};
} // namespace palette

inline Size winSize() {
    return director().getWinSize();
}

/// The part of the window that the player sees.
inline Rect visibleRect() {
    return director().getVisibleRect();
}

/// The point at these fractions of a node's width and height, in its own coordinates.
inline Vec2 at(const Node* node, float across, float up) {
    return node->getContentSize().at(across, up);
}

inline Vec2 centreOf(const Node* node) {
    return node->getContentSize().centre();
}

struct LabelOptions {
    float size = 30;
    Color color = colors::white;
    Vec2 at;
    Vec2 anchor = anchor::centre;
    int z = 0;
    float outline = 0;
    Color outlineColor = colors::black;
    bool bold = false;
    /// With a width the text wraps at it. With a height as well it shrinks to fit the box.
    Size box;
    HAlign align = HAlign::Centre;
    VAlign verticalAlign = VAlign::Centre;
    /// For one line without a box: the label is scaled down when it is wider than this.
    float maxWidth = 0;
};

struct Placement {
    /// Empty keeps the picture's own.
    Size size;
    Vec2 at;
    Vec2 anchor = anchor::centre;
    float scale = 1;
    int z = 0;
    int tag = Node::noTag;
    /// For buttons: the factor of their scale while pressed.
    float pressFactor = 1;
};

struct ButtonTitle {
    std::string text;
    float size = 30;
    Color color = colors::white;
    /// Fractions of the button's size.
    Vec2 at{0.5f, 0.55f};
    float outline = 0;
    float shiftY = 0;
};

Label* addLabel(Node* parent, const std::string& text, const LabelOptions& options);

/// A missing picture gives an empty sprite.
Sprite* addSprite(Node* parent, std::string_view file, const Placement& placement = {});
NineSliceSprite* addNineSlice(Node* parent, std::string_view file, const Placement& placement);

/// A button that shows one picture in every state, or none when `file` is empty.
CustomButton* addButton(Node* parent, std::string_view file, const Placement& placement,
                        std::function<void()> onTap);
CustomButton* addButton(Node* parent, std::string_view file, const Placement& placement,
                        const ButtonTitle& title, std::function<void()> onTap);

/// Gives a node of any kind its placement, and adds it.
void place(Node* parent, Node* node, const Placement& placement);

/// A new scene that holds this screen.
Scene* sceneWith(Node* screen);

/// Sets the node's scale to 1, or to less when it would then be wider than `maxWidth`.
void shrinkToWidth(Node* node, float maxWidth);
/// Scale the node evenly to that length; one without a size is left alone.
void scaleToWidth(Node* node, float width);
void scaleToHeight(Node* node, float height);

} // namespace zimo
