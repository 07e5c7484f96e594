/*
 * Flattens the tree of shown nodes into a list in drawing order, which the searches by text and by
 * picture then filter. What is drawn later covers what came before, so a search for one picture
 * takes the last match.
 */
#include "support/Finders.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Button.h"

namespace test {
namespace {

using namespace engine;

// A hidden node hides all that is under it. Children with a negative z-order come before their
// parent, the others after it: children at -1, 0 and 2 give -1, parent, 0, 2. The first loop stops
// at the first child that is not negative, so this relies on children sorted by z-order.
void collectShown(Node* node, std::vector<Node*>& nodes) {
    if (!node || !node->isVisible())
        return;
    const auto& children = node->getChildren();
    auto child = children.begin();
    for (; child != children.end() && (*child)->getLocalZOrder() < 0; ++child)
        collectShown(*child, nodes);
    nodes.push_back(node);
    for (; child != children.end(); ++child)
        collectShown(*child, nodes);
}

SpriteFrame pictureOf(Node* node) {
    if (auto* sprite = dynamic_cast<Sprite*>(node))
        return sprite->getSpriteFrame();
    if (auto* button = dynamic_cast<Button*>(node))
        return button->getNormalPicture();
    return {};
}

} // namespace

std::vector<Node*> shownNodes(Node* root) {
    std::vector<Node*> nodes;
    collectShown(root ? root : director().getRunningScene(), nodes);
    // Added last, so that its nodes count as above the scene's. A search under a given root leaves
    // it out.
    if (!root)
        collectShown(director().getNotificationNode(), nodes);
    return nodes;
}

Label* findText(std::string_view text, Node* root) {
    return findIf<Label>([&](Label* label) { return label->getString() == text; }, root);
}

std::vector<std::string> shownTexts(Node* root) {
    std::vector<std::string> texts;
    for (Label* label : findAll<Label>(root))
        texts.push_back(label->getString());
    return texts;
}

std::vector<Node*> findPictures(std::string_view name, Node* root) {
    const SpriteFrame sheetFrame = findSpriteFrame(name);
    std::vector<Node*> nodes = shownNodes(root);
    std::erase_if(nodes, [&](Node* node) {
        // The check for an empty picture has to come first, because the next one reads the
        // texture.
        const SpriteFrame picture = pictureOf(node);
        return !picture || (picture.texture->getFileName() != name && picture != sheetFrame);
    });
    return nodes;
}

Node* findPicture(std::string_view name, Node* root) {
    const auto nodes = findPictures(name, root);
    return nodes.empty() ? nullptr : nodes.back();
}

} // namespace test
