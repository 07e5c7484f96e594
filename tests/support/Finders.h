#pragma once

#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <functional>
#include <string>
#include <vector>

// Finds what a player can see: the shown nodes of the running scene and of the notification node, or those
// under `root`, itself included. Lists are in drawing order. A single match is the topmost, or null.

namespace test {

std::vector<engine::Node*> shownNodes(engine::Node* root = nullptr);

template <class T>
std::vector<T*> findAll(engine::Node* root = nullptr) {
    std::vector<T*> found;
    for (engine::Node* node : shownNodes(root))
        if (auto* match = dynamic_cast<T*>(node))
            found.push_back(match);
    return found;
}

template <class T = engine::Node, class Predicate>
T* findIf(Predicate matches, engine::Node* root = nullptr) {
    T* topmost = nullptr;
    for (T* node : findAll<T>(root))
        if (matches(node))
            topmost = node;
    return topmost;
}

template <class T>
T* find(engine::Node* root = nullptr) {
    return findIf<T>([](T*) { return true; }, root);
}

template <class T = engine::Node>
T* findByTag(int tag, engine::Node* root = nullptr) {
    return findIf<T>([&](T* node) { return node->getTag() == tag; }, root);
}

template <class T = engine::Node>
T* findByName(std::string_view name, engine::Node* root = nullptr) {
    return findIf<T>([&](T* node) { return node->getName() == name; }, root);
}

/// The label with exactly this text.
engine::Label* findText(std::string_view text, engine::Node* root = nullptr);
std::vector<std::string> shownTexts(engine::Node* root = nullptr);

/// Sprites and buttons that show this picture file ("coin.png") or sprite-sheet frame.
std::vector<engine::Node*> findPictures(std::string_view name, engine::Node* root = nullptr);
engine::Node* findPicture(std::string_view name, engine::Node* root = nullptr);

} // namespace test
