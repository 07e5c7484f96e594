/*
 * Keeps the scene tree, places its nodes and draws them. `attach` and `removeFromParent` keep
 * `parent` and `children` in step and pass the running state down through `onEnter` and `onExit`;
 * removal also cleans up the subtree. `visit` walks the tree from a root, multiplying transforms
 * on the way down, and relies on `getChildren` to sort the children when their order has changed.
 */
#include "engine/scene/Node.h"

#include "engine/render/ContentPicture.h"
#include "engine/render/Paint.h"
#include "engine/render/ShaderProgram.h"

#include <algorithm>

namespace engine {
namespace {

std::uint64_t nextArrival() {
    static std::uint64_t count = 0;
    return ++count;
}

} // namespace

Node::Node() = default;

Node::~Node() {
    for (Node* child : children)
        child->parent = nullptr;
}

void Node::attach(Node* child, std::optional<int> z) {
    if (!child)
        return;
    const RefPtr<Node> held = child;
    // A child that leaves another parent loses its actions and schedules here; one without a
    // parent keeps them.
    child->removeFromParent();
    child->parent = this;
    child->zOrder = z.value_or(child->zOrder);
    child->arrival = nextArrival();
    children.push_back(held);
    childrenSorted = false;
    if (running)
        child->onEnter();
}

void Node::removeFromParent() {
    if (!parent)
        return;
    // The caller may be one of this node's own callbacks, so the node lives to the end of the frame.
    retain();
    autorelease();
    if (running)
        onExit();
    cleanUp();
    // `onExit` may already have removed this node, which clears `parent`, so it is checked again.
    if (parent)
        std::erase(std::exchange(parent, nullptr)->children, this);
}

void Node::cleanUp() {
    lifetime.renew();
    stopActionsIf([](const RunningAction&) { return true; });
    for (Node* child : children)
        child->cleanUp();
}

void Node::removeAllChildren() {
    for (Node* child : std::vector(children))
        child->removeFromParent();
}

void Node::removeChildByTag(int childTag) {
    if (Node* child = findChild(childTag))
        child->removeFromParent();
}

void Node::removeChildByName(std::string_view childName) {
    if (Node* child = findChild(childName))
        child->removeFromParent();
}

const std::vector<RefPtr<Node>>& Node::getChildren() const {
    // Children with (z, arrival) of (1, 5), (0, 7) and (1, 3) end up in the order of arrivals 7,
    // 3, 5.
    if (!std::exchange(childrenSorted, true))
        std::ranges::sort(children, {},
                          [](const Node* child) { return std::pair(child->zOrder, child->arrival); });
    return children;
}

Node* Node::findChild(int childTag) const {
    const auto child = std::ranges::find(children, childTag, &Node::tag);
    return child != children.end() ? child->get() : nullptr;
}

Node* Node::findChild(std::string_view childName) const {
    // An empty name finds nothing, though unnamed nodes would match it.
    const auto child = std::ranges::find(children, childName, &Node::name);
    return child != children.end() && !childName.empty() ? child->get() : nullptr;
}

void Node::setLocalZOrder(int z) {
    if (z == zOrder)
        return;
    zOrder = z;
    arrival = nextArrival();
    if (parent)
        parent->childrenSorted = false;
}

void Node::onEnter() {
    running = true;
    // A callback may remove siblings, stop this node or start a child itself, so the walk goes
    // over a copy and checks each child again. Children added meanwhile are started by `attach`.
    for (Node* child : std::vector(children)) {
        if (running && child->parent == this && !child->running)
            child->onEnter();
    }
}

void Node::onExit() {
    running = false;
    for (Node* child : std::vector(children)) {
        if (child->running)
            child->onExit();
    }
}

Vec2 Node::getPosition() const {
    if (!positionIsNormalized)
        return position;
    return parent ? parent->getContentSize().at(position.x, position.y) : Vec2{};
}

void Node::setPosition(Vec2 value) {
    position = value;
    positionIsNormalized = false;
}

void Node::setNormalizedPosition(Vec2 fractions) {
    position = fractions;
    positionIsNormalized = true;
}

Transform Node::getNodeToParentTransform() const {
    Transform transform{.a = scale.x, .d = scale.y};
    if (rotation != 0)
        transform = Transform::placing({}, rotation) * transform;
    // The anchor must land on the position. For content of 100 by 50, a centre anchor, scale 2 and
    // position (300, 200), the pivot (50, 25) maps to (100, 50), so the origin is (200, 150). When
    // the anchor is ignored the unscaled pivot is added back, giving (250, 175).
    const Vec2 pivot = getContentSize().at(anchorPoint.x, anchorPoint.y);
    const Vec2 origin = getPosition() + (ignoresAnchor ? pivot : Vec2{}) - transform.apply(pivot);
    transform.tx = origin.x;
    transform.ty = origin.y;
    return transform;
}

Transform Node::getNodeToWorldTransform() const {
    const Transform own = getNodeToParentTransform();
    return parent ? parent->getNodeToWorldTransform() * own : own;
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect{{}, getContentSize()});
}

Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().apply(Rect{{}, getContentSize()});
}

Vec2 Node::convertToWorldSpace(Vec2 point) const {
    return getNodeToWorldTransform().apply(point);
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getNodeToWorldTransform().inverse().apply(worldPoint);
}

bool Node::containsWorldPoint(Vec2 worldPoint) const {
    return Rect{{}, getContentSize()}.contains(convertToNodeSpace(worldPoint));
}

bool Node::isShown() const {
    return running && visible && (!parent || parent->isShown());
}

void Node::setShaderProgram(ShaderProgram* program) {
    shader = program;
}

void Node::setTouchListener(TouchListener listener) {
    touchListener = std::make_shared<TouchListener>(std::move(listener));
}

Paint Node::getPaint() const {
    Paint paint{.color = tint, .program = shader};
    // The walk stops at the first ancestor that does not cascade, even if one above it does.
    for (const Node* above = parent; above && above->cascadesOpacity; above = above->parent)
        paint = paint.tinted(colors::white.withAlpha(above->tint.a));
    return paint;
}

void Node::setDrawnAsPicture(bool enabled) {
    if (enabled != (picture != nullptr))
        picture = enabled ? std::make_shared<ContentPicture>() : nullptr;
}

void Node::visit(Renderer& renderer, const Transform& parentToWorld) {
    if (!visible)
        return;
    const Transform toWorld = parentToWorld * getNodeToParentTransform();
    // The picture is made from an identity transform, so its content does not depend on where the
    // node is. When the picture's `draw` returns false, the tree is drawn directly.
    if (!picture || !picture->draw(renderer, toWorld, [&](Renderer& own) { drawTree(own, {}); }))
        drawTree(renderer, toWorld);
}

void Node::drawTree(Renderer& renderer, const Transform& toWorld) {
    // `getChildren` has sorted the list, so those with a negative z-order come first. The iterator
    // lives across the visits, so drawing must not add or remove children.
    auto child = getChildren().begin();
    for (; child != children.end() && (*child)->zOrder < 0; ++child)
        (*child)->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; child != children.end(); ++child)
        (*child)->visit(renderer, toWorld);
}

} // namespace engine
