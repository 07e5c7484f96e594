/*
 * Turns option structs into nodes that are already in the tree. The makers load the picture or the
 * text first and then go through `place`, which sets size, position, anchor, scale and tag before
 * adding the node to its parent. Anything that depends on the final size or replaces the scale has
 * to follow that call.
 */
#include "ui/Makers.h"

#include "ui/Utility.h"

namespace zimo {
namespace {

template <class Picture>
Picture* addPicture(Node* parent, std::string_view file, const Placement& placement) {
    auto* picture = make<Picture>();
    // The picture is set before the placement, so that a size given there has the last word.
    if (!file.empty())
        picture->setTexture(file);
    place(parent, picture, placement);
    return picture;
}

} // namespace

void place(Node* parent, Node* node, const Placement& placement) {
    if (!placement.size.isEmpty())
        node->setContentSize(placement.size);
    node->setPosition(placement.at);
    node->setAnchorPoint(placement.anchor);
    node->setScale(placement.scale);
    // Without a tag in the placement the node keeps the one it already has.
    if (placement.tag != Node::noTag)
        node->setTag(placement.tag);
    parent->addChild(node, placement.z);
}

Scene* sceneWith(Node* screen) {
    auto* scene = make<Scene>();
    scene->addChild(screen);
    return scene;
}

void shrinkToWidth(Node* node, float maxWidth) {
    const float width = node->getContentSize().width;
    // The width is the unscaled one, and any earlier scale is replaced: 500 against a limit of 400
    // gives 0.8, while 300 gives 1. A width of 0 also gives 1, so nothing is divided by it.
    node->setScale(width > maxWidth ? maxWidth / width : 1);
}

void scaleToWidth(Node* node, float width) {
    // The test keeps an empty size out of the division.
    if (const Size size = node->getContentSize(); !size.isEmpty())
        node->setScale(width / size.width);
}

void scaleToHeight(Node* node, float height) {
    if (const Size size = node->getContentSize(); !size.isEmpty())
        node->setScale(height / size.height);
}

Label* addLabel(Node* parent, const std::string& text, const LabelOptions& options) {
    auto* label =
        Utility::createLabel(text, gameFont, options.size, options.box, options.align, options.verticalAlign);
    label->setTextColor(options.color);
    if (options.outline > 0)
        label->enableOutline(options.outlineColor, options.outline);
    if (options.bold)
        label->enableBold();
    if (!options.box.isEmpty())
        label->setOverflow(Label::Overflow::Shrink);
    place(parent, label, {.at = options.at, .anchor = options.anchor, .z = options.z});
    // This must follow `place`, which sets the scale to 1 and would undo the shrinking.
    if (options.maxWidth > 0)
        shrinkToWidth(label, options.maxWidth);
    return label;
}

Sprite* addSprite(Node* parent, std::string_view file, const Placement& placement) {
    return addPicture<Sprite>(parent, file, placement);
}

NineSliceSprite* addNineSlice(Node* parent, std::string_view file, const Placement& placement) {
    return addPicture<NineSliceSprite>(parent, file, placement);
}

CustomButton* addButton(Node* parent, std::string_view file, const Placement& placement,
                        std::function<void()> onTap) {
    auto* button = CustomButton::create();
    button->loadTexture(file, file, file, placement.pressFactor);
    // The callback is moved into the button, which holds it from here on.
    button->setOnTouchEnded(std::move(onTap));
    place(parent, button, placement);
    return button;
}

CustomButton* addButton(Node* parent, std::string_view file, const Placement& placement,
                        const ButtonTitle& title, std::function<void()> onTap) {
    auto* button = addButton(parent, file, placement, std::move(onTap));
    button->loadTitle(title.text, gameFont, title.size, title.color);
    // The title's place is a fraction of the button's size, so it is worked out after the button
    // has been given that size.
    button->setTitlePosition(at(button, title.at.x, title.at.y));
    button->setTitleShiftY(title.shiftY);
    if (title.outline > 0)
        button->enableOutlineTitle(title.outline);
    return button;
}

} // namespace zimo
