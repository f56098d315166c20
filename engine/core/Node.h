#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Mat3.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"

namespace reef {

class Action;
class Renderer;

/// A node of the scene graph. Local space has its origin at the bottom-left of the content box;
/// the position places the anchor point in the parent's space; y grows upwards; rotation is in
/// degrees, clockwise. Children are ordered by z, then by the order they were added.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- geometry
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position; }
    void setPositionX(float x) { setPosition(Vec2(x, position.y)); }
    void setPositionY(float y) { setPosition(Vec2(position.x, y)); }
    float getPositionX() const { return position.x; }
    float getPositionY() const { return position.y; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint; }
    /// The anchor in local points (anchor * content size).
    Vec2 getAnchorPointInPoints() const;
    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    /// The uniform scale; meaningful when x and y scale agree (returns the x scale).
    float getScale() const { return scaleX; }
    float getScaleX() const { return scaleX; }
    float getScaleY() const { return scaleY; }
    virtual void setRotation(float degreesClockwise);
    float getRotation() const { return rotation; }

    // --- look
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color; }
    /// Opacity and colour as drawn: this node's own values combined with every ancestor's.
    uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;
    /// Whether this node's opacity / colour also applies to its children (on by default).
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity = enabled; }
    /// A layer that moves smoothly across the screen (the creeping board) is drawn on whole
    /// output pixels where the backend asks for it; its position is not changed.
    void setPixelSnapped(bool snapped) { pixelSnapped = snapped; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity; }
    void setCascadeColorEnabled(bool enabled) { cascadeColor = enabled; }
    bool isCascadeColorEnabled() const { return cascadeColor; }

    // --- identity
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder; }
    void setTag(int t) { tag = t; }
    int getTag() const { return tag; }
    void setName(const std::string& n) { name = n; }
    const std::string& getName() const { return name; }
    /// A number the game may attach to a node; not used by the engine.
    void setUserData(void* data) { userData = data; }
    void* getUserData() const { return userData; }

    // --- tree
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    /// Children in drawing order (z, then insertion). A copy: safe to hold while the tree changes.
    std::vector<Node*> getChildren() const;
    size_t getChildrenCount() const { return children.size(); }
    Node* getParent() const { return parent; }
    bool isRunning() const { return running; }
    /// Moves this node in front of (or behind) its siblings of the same z.
    void reorderChild(Node* child, int localZOrder);

    // --- actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- timers
    /// Calls `callback` every `interval` seconds (0: every step) until unscheduled.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    /// Calls `callback` after `delay`, then `repeat` more times every `interval`.
    void schedule(std::function<void(float)> callback, float interval, unsigned int repeat,
                  float delay, const std::string& key);
    void schedule(std::function<void(float)> callback, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    /// Calls the virtual update(dt) every fixed step.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void unscheduleAllCallbacks();
    virtual void update(float dt);

    /// Pauses this node's actions, timers and touch listeners (not its children's).
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused; }

    // --- lifecycle
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    /// Stops actions, timers and listeners of this node and all its children. Subclasses drop
    /// their stored callbacks here so that callback cycles are broken.
    virtual void cleanup();

    // --- spaces
    /// Local space -> parent space.
    Mat3 getNodeToParentTransform() const;
    Mat3 getNodeToWorldTransform() const;
    Mat3 getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// Like convertToNodeSpace, relative to the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    /// The content box in the parent's space (axis aligned around the transformed box).
    Rect getBoundingBox() const;

    // --- drawing
    /// Draws this node and its children: children with z < 0 first, then the node, then the rest.
    virtual void visit(Renderer& renderer, const Mat3& parentTransform, float parentOpacity,
                       Color3B parentColor);
    /// Draws this node alone. `worldTransform` maps local space to design space;
    /// `displayOpacity` is 0..1; `displayColor` is the cascaded colour.
    virtual void draw(Renderer& renderer, const Mat3& worldTransform, float displayOpacity,
                      Color3B displayColor);

    /// Order of arrival among siblings; keeps equal-z children stable.
    uint64_t getOrderOfArrival() const { return orderOfArrival; }

protected:
    Node();
    void sortChildrenIfNeeded() const;
    void detachChild(Node* child, bool cleanup);
    void insertChild(Node* child, int z);
    static uint64_t nextOrderOfArrival();
    void combineLook(float parentOpacity, Color3B parentColor, float& outOpacity,
                     Color3B& outColor) const;

private:
    friend class EventDispatcher;

    Vec2 position;
    Size contentSize;
    Vec2 anchorPoint{0.5f, 0.5f};
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;
    bool visible = true;
    uint8_t opacity = 255;
    Color3B color = Color3B::WHITE;
    bool cascadeOpacity = true;
    bool pixelSnapped = false;
    bool cascadeColor = true;
    int localZOrder = 0;
    int tag = INVALID_TAG;
    std::string name;
    void* userData = nullptr;
    uint64_t orderOfArrival = 0;

    Node* parent = nullptr;
    mutable std::vector<RefPtr<Node>> children;
    mutable bool childrenDirty = false;
    bool running = false;
    bool paused = false;
    bool transitionFinished = false;
    int listenerCount = 0;
};

}  // namespace reef
