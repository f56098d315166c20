/*
 * Builds the scene tree and carries lifecycle, transforms and drawing through it. A parent owns
 * its children through RefPtr, while a child's link to its parent is a plain pointer that has to
 * be cleared when they part. Adding to a running node enters the child, and removal exits it
 * before unlinking. Actions and timers live in the Director's services with the node as their
 * target, and start paused unless it is running. Drawing hands matrix, opacity and colour down the
 * tree, while the getters for displayed values and world transforms walk up the parent links.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Renderer.h"

namespace reef {

namespace {

// Multiplies two bytes as fractions of 255. Adding 127 rounds to the nearest value: 128 by 127 is
// 16256, which becomes 16383 / 255 = 64, where plain division would give 63. A factor of 255
// leaves the value unchanged.
uint8_t scaleByte(uint8_t value, uint8_t by) {
    return static_cast<uint8_t>((static_cast<unsigned>(value) * by + 127) / 255);
}

Color3B multiply(Color3B a, Color3B b) {
    return Color3B(scaleByte(a.r, b.r), scaleByte(a.g, b.g), scaleByte(a.b, b.b));
}

}  // namespace

Node::Node() = default;

Node::~Node() {
    for (auto& child : children) {
        // A child may outlive this node if someone else holds a reference, so its back link must
        // not point at a destroyed parent.
        child->parent = nullptr;
    }
    children.clear();
    if (listenerCount > 0) {
        Director::getInstance().getEventDispatcher().removeEventListenersForTarget(this);
    }
}

Node* Node::create() {
    return initialised(new Node());
}

bool Node::init() {
    return true;
}

uint64_t Node::nextOrderOfArrival() {
    // One counter serves all nodes, so two siblings never share an arrival number and a later
    // insertion has the higher one.
    static uint64_t counter = 0;
    return ++counter;
}

// --- geometry

void Node::setPosition(const Vec2& p) {
    position = p;
}

void Node::setContentSize(const Size& size) {
    contentSize = size;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint = anchor;
}

Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(anchorPoint.x * contentSize.width, anchorPoint.y * contentSize.height);
}

void Node::setScale(float s) {
    setScale(s, s);
}

void Node::setScale(float sx, float sy) {
    scaleX = sx;
    scaleY = sy;
}

void Node::setScaleX(float sx) {
    scaleX = sx;
}

void Node::setScaleY(float sy) {
    scaleY = sy;
}

void Node::setRotation(float degrees) {
    rotation = degrees;
}

// --- look

void Node::setVisible(bool v) {
    visible = v;
}

void Node::setOpacity(uint8_t o) {
    opacity = o;
}

void Node::setColor(const Color3B& c) {
    color = c;
}

void Node::combineLook(float parentOpacity, Color3B parentColor, float& outOpacity,
                       Color3B& outColor) const {
    outOpacity = parentOpacity * (opacity / 255.0f);
    outColor = multiply(parentColor, color);
}

uint8_t Node::getDisplayedOpacity() const {
    float result = opacity / 255.0f;
    // Only the ancestors' cascade flags count; the node's own flag concerns its children. An
    // ancestor that does not cascade is skipped, but those above it still apply, as in visit. Two
    // cascading levels of 128 give about 0.252, returned as 64.
    for (const Node* p = parent; p; p = p->parent) {
        if (p->cascadeOpacity) {
            result *= p->opacity / 255.0f;
        }
    }
    return static_cast<uint8_t>(std::lround(result * 255.0f));
}

Color3B Node::getDisplayedColor() const {
    Color3B result = color;
    for (const Node* p = parent; p; p = p->parent) {
        if (p->cascadeColor) {
            result = multiply(result, p->color);
        }
    }
    return result;
}

// --- tree

void Node::setLocalZOrder(int z) {
    if (parent) {
        // The parent has to do this, because its child list must be marked for sorting.
        parent->reorderChild(this, z);
    } else {
        localZOrder = z;
    }
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent != this) {
        return;
    }
    child->localZOrder = z;
    // A fresh arrival number puts the child in front of siblings with the same z, even when its z
    // does not change.
    child->orderOfArrival = nextOrderOfArrival();
    childrenDirty = true;
}

void Node::addChild(Node* child) {
    addChild(child, child ? child->localZOrder : 0);
}

void Node::addChild(Node* child, int z) {
    if (!child) {
        return;
    }
    insertChild(child, z);
}

void Node::addChild(Node* child, int z, int childTag) {
    if (!child) {
        return;
    }
    // Set before the insertion, so that the child's onEnter already sees its tag.
    child->tag = childTag;
    insertChild(child, z);
}

void Node::addChild(Node* child, int z, const std::string& childName) {
    if (!child) {
        return;
    }
    child->name = childName;
    insertChild(child, z);
}

void Node::insertChild(Node* child, int z) {
    if (child->parent) {
        logWarning("Node: child already has a parent; not added");
        return;
    }
    // Walking up from this node finds a child that is really an ancestor. Such a loop would make
    // the parent walks endless and the nodes own each other.
    for (const Node* ancestor = this; ancestor; ancestor = ancestor->parent) {
        if (ancestor == child) {
            logWarning("Node: a node cannot become a child of itself or of its own children");
            return;
        }
    }
    children.emplace_back(child);
    child->parent = this;
    child->localZOrder = z;
    child->orderOfArrival = nextOrderOfArrival();
    childrenDirty = true;
    // The child is fully linked before its hooks run. If this node's own transition is still going
    // on, the second hook is left to onEnterTransitionDidFinish, which reaches the child later.
    if (running) {
        child->onEnter();
        if (transitionFinished) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::removeChild(Node* child, bool doCleanup) {
    if (!child || child->parent != this) {
        return;
    }
    detachChild(child, doCleanup);
}

void Node::detachChild(Node* child, bool doCleanup) {
    // Holds the child until the end, since a hook may drop the last other reference. Exit and
    // cleanup come before unlinking, so the hooks can still reach the parent.
    RefPtr<Node> keep(child);
    if (child->running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (doCleanup) {
        child->cleanup();
    }
    // The exit hooks may already have taken the child away.
    auto it = std::find_if(children.begin(), children.end(),
                           [child](const RefPtr<Node>& c) { return c.get() == child; });
    if (it != children.end()) {
        child->parent = nullptr;
        RefPtr<Node> removed = std::move(*it);
        children.erase(it);
    }
}

void Node::removeChildByTag(int childTag, bool doCleanup) {
    removeChild(getChildByTag(childTag), doCleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool doCleanup) {
    // Goes through a copy, because removeChild erases from the list itself.
    for (Node* child : getChildren()) {
        removeChild(child, doCleanup);
    }
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool doCleanup) {
    if (parent) {
        parent->removeChild(this, doCleanup);
    }
}

Node* Node::getChildByTag(int childTag) const {
    // Looks at direct children only. With duplicate tags the first in the list's present order
    // wins, and that order may not be sorted yet.
    for (const auto& child : children) {
        if (child->tag == childTag) {
            return child.get();
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& childName) const {
    for (const auto& child : children) {
        if (child->name == childName) {
            return child.get();
        }
    }
    return nullptr;
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty) {
        return;
    }
    // Sorting waits until the order is needed, so a run of insertions costs one sort. Children
    // with z 1, 0, 0 added in that order come out as second, third, first.
    std::stable_sort(children.begin(), children.end(),
                     [](const RefPtr<Node>& l, const RefPtr<Node>& r) {
                         if (l->localZOrder != r->localZOrder) {
                             return l->localZOrder < r->localZOrder;
                         }
                         return l->orderOfArrival < r->orderOfArrival;
                     });
    childrenDirty = false;
}

std::vector<Node*> Node::getChildren() const {
    sortChildrenIfNeeded();
    std::vector<Node*> out;
    out.reserve(children.size());
    for (const auto& child : children) {
        out.push_back(child.get());
    }
    return out;
}

// --- actions

Action* Node::runAction(Action* action) {
    if (!action) {
        return nullptr;
    }
    // An action given to a node outside the running scene waits paused; the resume in onEnter sets
    // it going. Timers follow the same rule.
    Director::getInstance().getActionManager().addAction(action, this, !running || paused);
    return action;
}

void Node::stopAllActions() {
    Director::getInstance().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    Director::getInstance().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int actionTag) {
    Director::getInstance().getActionManager().removeActionByTag(actionTag, this);
}

void Node::stopAllActionsByTag(int actionTag) {
    Director::getInstance().getActionManager().removeAllActionsByTag(actionTag, this);
}

Action* Node::getActionByTag(int actionTag) const {
    return Director::getInstance().getActionManager().getActionByTag(actionTag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

// --- timers

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned int repeat,
                    float delay, const std::string& key) {
    Director::getInstance().getScheduler().schedule(std::move(callback), this, interval, repeat,
                                                    delay, !running || paused, key);
}

void Node::schedule(std::function<void(float)> callback, const std::string& key) {
    schedule(std::move(callback), 0.0f, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // A repeat count of 0 means a single call after the delay.
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance().getScheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance().getScheduler().isScheduled(key, this);
}

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    Director::getInstance().getScheduler().scheduleUpdate(this, priority, !running || paused);
}

void Node::unscheduleUpdate() {
    Director::getInstance().getScheduler().unscheduleUpdate(this);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance().getScheduler().unscheduleAllForTarget(this);
}

void Node::update(float) {}

void Node::pause() {
    paused = true;
    Director::getInstance().getScheduler().pauseTarget(this);
    Director::getInstance().getActionManager().pauseTarget(this);
}

void Node::resume() {
    paused = false;
    Director::getInstance().getScheduler().resumeTarget(this);
    Director::getInstance().getActionManager().resumeTarget(this);
}

// --- lifecycle

void Node::onEnter() {
    // Set before the children are entered, so a child added by a hook is entered by insertChild at
    // once. The running check below then keeps a child from being entered twice.
    running = true;
    transitionFinished = false;
    // This also ends a pause made by hand before the node entered.
    resume();
    for (Node* child : getChildren()) {
        RefPtr<Node> keep(child);
        if (child->parent == this && !child->running) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished = true;
    for (Node* child : getChildren()) {
        RefPtr<Node> keep(child);
        // An earlier sibling's hook may have removed this child or moved it elsewhere, so both
        // links are checked again.
        if (child->parent == this && child->running) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart() {
    for (Node* child : getChildren()) {
        RefPtr<Node> keep(child);
        if (child->parent == this) {
            child->onExitTransitionDidStart();
        }
    }
}

void Node::onExit() {
    // Actions and timers are paused, not dropped. A node removed without cleanup can therefore be
    // added again and carry on where it stopped.
    pause();
    running = false;
    transitionFinished = false;
    for (Node* child : getChildren()) {
        RefPtr<Node> keep(child);
        if (child->parent == this && child->running) {
            child->onExit();
        }
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    if (listenerCount > 0) {
        Director::getInstance().getEventDispatcher().removeEventListenersForTarget(this);
    }
    // Reaches every child whether or not it is running, so a tree that never entered a scene is
    // cleaned up too.
    for (Node* child : getChildren()) {
        RefPtr<Node> keep(child);
        child->cleanup();
    }
}

// --- spaces

Mat3 Node::getNodeToParentTransform() const {
    // Read from right to left: shift the anchor to the origin, scale, rotate, then move to the
    // position. For a 100 x 50 box with a centred anchor, scale 2 and position (200, 100), the
    // corner (0, 0) goes to (-50, -25), (-100, -50) and finally (100, 50). The angle is negated
    // because rotation is stored clockwise.
    Vec2 anchor = getAnchorPointInPoints();
    return Mat3::translation(position.x, position.y) * Mat3::rotation(-degreesToRadians(rotation)) *
           Mat3::scaling(scaleX, scaleY) * Mat3::translation(-anchor.x, -anchor.y);
}

Mat3 Node::getNodeToWorldTransform() const {
    Mat3 m = getNodeToParentTransform();
    for (const Node* p = parent; p; p = p->parent) {
        // Each ancestor's matrix goes on the left, so that it applies after those below it.
        // Nothing is cached; every call walks up to the root.
        m = p->getNodeToParentTransform() * m;
    }
    return m;
}

Mat3 Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().transformPoint(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().transformPoint(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // The anchor is subtracted after the conversion, in local points, so scale and rotation are
    // already undone.
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    Mat3 m = getNodeToParentTransform();
    const Vec2 corners[4] = {m.transformPoint(Vec2(0, 0)),
                             m.transformPoint(Vec2(contentSize.width, 0)),
                             m.transformPoint(Vec2(contentSize.width, contentSize.height)),
                             m.transformPoint(Vec2(0, contentSize.height))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    // Rotation can make any corner the outermost one, so all four are compared. A 100 x 50 box
    // turned by 90 degrees gives a box 50 wide and 100 high.
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// --- drawing

void Node::visit(Renderer& renderer, const Mat3& parentTransform, float parentOpacity,
                 Color3B parentColor) {
    // Hiding a node hides its whole subtree, since the children are visited only from here.
    if (!visible) {
        return;
    }
    RefPtr<Node> keep(this);
    Mat3 world = parentTransform * getNodeToParentTransform();
    if (pixelSnapped) {
        // Snapped before the children are visited, so they shift along with this node and keep
        // their places relative to it.
        world = renderer.snapped(world);
    }
    float displayOpacity;
    Color3B displayColor;
    combineLook(parentOpacity, parentColor, displayOpacity, displayColor);
    // Without cascading, the children get what this node was given. At opacity 128 under a parent
    // value of 1, the node draws at about 0.5 and its children still start from 1.
    float childOpacity = cascadeOpacity ? displayOpacity : parentOpacity;
    Color3B childColor = cascadeColor ? displayColor : parentColor;

    sortChildrenIfNeeded();
    // An owning copy, so drawing code that adds or removes children neither upsets the loops nor
    // destroys a child still to be visited.
    std::vector<RefPtr<Node>> ordered(children.begin(), children.end());
    size_t i = 0;
    // The list is sorted by z, so the first child at 0 or above ends the part behind the node.
    // With z -1, 0 and 2, one child is drawn before the node and two after it.
    for (; i < ordered.size() && ordered[i]->localZOrder < 0; ++i) {
        ordered[i]->visit(renderer, world, childOpacity, childColor);
    }
    draw(renderer, world, displayOpacity, displayColor);
    for (; i < ordered.size(); ++i) {
        ordered[i]->visit(renderer, world, childOpacity, childColor);
    }
}

void Node::draw(Renderer&, const Mat3&, float, Color3B) {}

}  // namespace reef
