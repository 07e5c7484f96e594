#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ContentPicture;
class Renderer;
class ShaderProgram;
struct Paint;
struct RunningAction;

/// An element of the scene graph. Its position is where its anchor lies, from the parent's lower left
/// corner. A node may remove itself, its parent or a listener from inside any callback.
/// Engine thread only.
class Node : public Ref {
public:
    static constexpr int noTag = -1;

    Node();
    ~Node() override;

    // The tree. Children draw by z-order, then in order of arrival; a negative one behind the parent.

    /// Returns the child. Null is ignored; a child that has a parent moves here.
    template <std::derived_from<Node> T>
    T* addChild(T* child, std::optional<int> z = {}) {
        attach(child, z);
        return child;
    }
    /// Removal ends the actions and schedules of the node and of everything under it.
    /// A removed node lives at least to the end of the frame.
    void removeFromParent();
    void removeAllChildren();
    void removeChildByTag(int childTag);
    void removeChildByName(std::string_view childName);

    Node* getParent() const { return parent; }
    /// In drawing order. Copy the list before a walk that may change it.
    const std::vector<RefPtr<Node>>& getChildren() const;
    /// The first such child; null when there is none or it is no `T`.
    template <class T = Node>
    T* getChildByTag(int childTag) const {
        return dynamic_cast<T*>(findChild(childTag));
    }
    template <class T = Node>
    T* getChildByName(std::string_view childName) const {
        return dynamic_cast<T*>(findChild(childName));
    }

    int getTag() const { return tag; }
    void setTag(int value) { tag = value; }
    const std::string& getName() const { return name; }
    void setName(std::string value) { name = std::move(value); }
    int getLocalZOrder() const { return zOrder; }
    /// A node whose z-order changes arrives anew: it draws last among its equals.
    void setLocalZOrder(int z);

    /// Whether the node is in the running scene, or under the notification node.
    bool isRunning() const { return running; }
    /// Called when the node starts and stops running. Overrides call these first.
    virtual void onEnter();
    virtual void onExit();

    // Placement.

    Vec2 getPosition() const;
    void setPosition(Vec2 value);
    void setPosition(float x, float y) { setPosition({x, y}); }
    /// Keeps the node at these fractions of its parent's size, until the next `setPosition`.
    void setNormalizedPosition(Vec2 fractions);
    void setAnchorPoint(Vec2 value) { anchorPoint = value; }
    /// When set, as for layers, the position is that of the lower left corner.
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoresAnchor = ignore; }
    virtual Size getContentSize() const { return contentSize; }
    virtual void setContentSize(Size value) { contentSize = value; }
    float getScale() const { return scale.x; }
    float getScaleX() const { return scale.x; }
    float getScaleY() const { return scale.y; }
    void setScale(float value) { scale = {value, value}; }
    void setScale(float x, float y) { scale = {x, y}; }
    float getRotation() const { return rotation; }
    void setRotation(float degrees) { rotation = degrees; }

    /// The upright box around the scaled and turned content, in the parent's coordinates.
    Rect getBoundingBox() const;
    Rect getWorldBoundingBox() const;
    Transform getNodeToParentTransform() const;
    Transform getNodeToWorldTransform() const;
    Vec2 convertToWorldSpace(Vec2 point) const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    bool containsWorldPoint(Vec2 worldPoint) const;

    // Looks.

    bool isVisible() const { return visible; }
    /// A hidden node and everything under it is not drawn and takes no input.
    void setVisible(bool value) { visible = value; }
    /// Whether the node is running and neither it nor an ancestor is hidden.
    bool isShown() const;
    Color getColor() const { return tint.withAlpha(255); }
    /// Tints what the node itself draws. The colour's alpha is not used.
    void setColor(Color value) { tint = value.withAlpha(tint.a); }
    std::uint8_t getOpacity() const { return tint.a; }
    void setOpacity(std::uint8_t value) { tint.a = value; }
    /// Opacity passes to the children only when this is set.
    void setCascadeOpacityEnabled(bool enabled) { cascadesOpacity = enabled; }
    /// Draws the node's own pictures through this program; null is the standard one.
    void setShaderProgram(ShaderProgram* program);
    /// Draws the node and everything under it from one picture of them, made again whenever what they
    /// draw has changed and then stood, but not when the node moves, scales or turns: for a node that
    /// pulses, whose layers would each cost their pixels on a software renderer.
    void setDrawnAsPicture(bool enabled);

    // Actions and schedules. They wait while the node is not running or is paused.

    void runAction(Action action, int actionTag = noTag);
    bool hasAction(int actionTag) const;
    /// Stops every action with this tag.
    void stopActionsByTag(int actionTag);
    /// Leaves the schedules alone.
    void stopAllActions();

    /// Runs `action` as a schedule: it replaces the one with the same key, and only `unschedule` and
    /// removal stop it.
    void schedule(std::string_view key, Action action);
    void scheduleOnce(std::string_view key, float delaySeconds, std::function<void()> callback);
    bool isScheduled(std::string_view key) const;
    void unschedule(std::string_view key);

    /// For this node alone, not its children.
    void pause() { paused = true; }
    void resume() { paused = false; }
    bool isPaused() const { return paused; }

    // Input. A node has at most one listener of each kind.

    void setTouchListener(TouchListener listener);
    void removeTouchListener() { touchListener.reset(); }
    const std::shared_ptr<TouchListener>& getTouchListener() const { return touchListener; }
    /// An empty listener removes it.
    void setKeyListener(KeyListener listener) { keyListener = std::move(listener); }
    const KeyListener& getKeyListener() const { return keyListener; }

    /// For `whileAlive` and `onEngineThread`. It ends when the node is removed, or else destroyed.
    const Lifetime& getLifetime() const { return lifetime; }

    // For the engine.

    /// Draws the node and its children, if it is visible.
    void visit(Renderer& renderer, const Transform& parentToWorld);
    /// Ends the actions, schedules and lifetimes of the node and of everything under it.
    void cleanUp();
    /// Advances the actions and schedules of every running node.
    static void advanceActions(double seconds);
    /// How long every action that can advance will go on changing nothing; infinite when none can.
    static double secondsToNextAction();

protected:
    /// Draws the children behind the node, the node, and the other children.
    virtual void drawTree(Renderer& renderer, const Transform& toWorld);
    /// Draws the node's own content, which fills (0, 0) to its content size.
    virtual void draw(Renderer&, const Transform& /*toWorld*/) {}
    /// The node's tint, displayed opacity and program.
    Paint getPaint() const;

private:
    void attach(Node* child, std::optional<int> z);
    Node* findChild(int childTag) const;
    Node* findChild(std::string_view childName) const;
    void startAction(Action action, int actionTag, std::string_view key);
    void stopActionsIf(const std::function<bool(const RunningAction&)>& matches);

    Node* parent = nullptr;
    mutable std::vector<RefPtr<Node>> children;
    mutable bool childrenSorted = true;
    int zOrder = 0;
    std::uint64_t arrival = 0;
    int tag = noTag;
    std::string name;
    bool running = false;

    Vec2 position;
    bool positionIsNormalized = false;
    Vec2 anchorPoint;
    bool ignoresAnchor = false;
    Size contentSize;
    Vec2 scale{1, 1};
    float rotation = 0;

    bool visible = true;
    Color tint = colors::white;
    bool cascadesOpacity = false;
    RefPtr<ShaderProgram> shader;
    std::shared_ptr<ContentPicture> picture;

    std::vector<std::shared_ptr<RunningAction>> actions;
    bool paused = false;

    std::shared_ptr<TouchListener> touchListener;
    KeyListener keyListener;
    Lifetime lifetime;
};

} // namespace engine
