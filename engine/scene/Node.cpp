/*
 * Implements the scene tree: transforms, inherited tint, child ownership, the enter and exit life
 * cycle, and drawing. A parent retains its children and keeps them sorted by z-order, which both
 * drawing and touch order rely on. Entering a running scene sets running_ down the tree and
 * resumes each node's actions and callbacks; exiting pauses them, and cleanup() discards them.
 * Actions, scheduled callbacks and input listeners live in the Director's managers, keyed by the
 * node, so the destructor must withdraw them.
 */
#include "engine/Node.h"

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/InputDispatcher.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

#include <algorithm>

namespace engine {

Node* Node::create() {
    auto* node = new Node();
    return autoreleasedOrNull(node, node->init());
}

Node::~Node() {
    Director& director = Director::getInstance();
    // The managers refer to this node by address, and the update callback captures it, so their
    // entries must go before the memory does.
    director.getActionManager().removeAllActionsFromTarget(this);
    director.getScheduler().unscheduleAllForTarget(this);
    director.getInputDispatcher().removeListenersForNode(this);
    for (Node* child : children_) {
        // A child retained elsewhere outlives this node and must not keep a pointer to it. No exit
        // handlers run here.
        child->parent_ = nullptr;
        child->release();
    }
}

bool Node::init() {
    return true;
}

void Node::setPosition(Vec2 position) {
    position_ = position;
    // Setters only mark the cached matrix as stale; getNodeToParentTransform() rebuilds it on the
    // next request.
    transformDirty_ = true;
}

void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
    transformDirty_ = true;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    transformDirty_ = true;
}

void Node::setScale(float scale) {
    scaleX_ = scale;
    scaleY_ = scale;
    transformDirty_ = true;
}

void Node::setScaleX(float scale) {
    scaleX_ = scale;
    transformDirty_ = true;
}

void Node::setScaleY(float scale) {
    scaleY_ = scale;
    transformDirty_ = true;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

Rect Node::getBoundingBox() const {
    // The box is in the parent's space, and covers only the node's own content size, not its
    // children.
    return getNodeToParentTransform().apply(Rect(Vec2::ZERO, contentSize_));
}

const AffineTransform& Node::getNodeToParentTransform() const {
    if (transformDirty_) {
        Vec2 anchor = getAnchorPointInPoints();
        AffineTransform local = AffineTransform::translation(position_.x, position_.y);
        if (rotation_ != 0) {
            local = local * AffineTransform::rotationClockwise(rotation_);
        }
        // Applied from right to left: anchor to origin, scale, rotate, then move to the position.
        // With position (100, 50), size 40x20, anchor (0.5, 0.5), scale 2 and no rotation, the
        // corner (0, 0) goes to (-20, -10), (-40, -20) and finally (60, 30).
        local = local * AffineTransform::scaling(scaleX_, scaleY_) *
                AffineTransform::translation(-anchor.x, -anchor.y);
        nodeToParent_ = local;
        transformDirty_ = false;
    }
    return nodeToParent_;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverse();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform transform = getNodeToParentTransform();
    for (const Node* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->parent_) {
        // Each ancestor goes on the left, so the node's own transform is applied first and the
        // root's last.
        transform = ancestor->getNodeToParentTransform() * transform;
    }
    return transform;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
    // Measured from the anchor instead of the lower-left corner: in a 40x20 node anchored at its
    // centre, the node point (25, 10) becomes (5, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(Vec2 nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

void Node::setVisible(bool visible) {
    visible_ = visible;
}

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
}

void Node::setColor(Color3B color) {
    color_ = color;
}

// Asks only the parent, whose displayed values already include its own ancestors. A parent that
// does not cascade a channel leaves that channel at the default, which cuts off everything above
// it as well.
InheritedTint Node::inheritedFromAncestors() const {
    InheritedTint tint;
    if (parent_ == nullptr) {
        return tint;
    }
    if (parent_->cascadeOpacity_) {
        tint.opacity = parent_->getDisplayedOpacity();
    }
    if (parent_->cascadeColor_) {
        tint.color = parent_->getDisplayedColor();
    }
    return tint;
}

uint8_t Node::getDisplayedOpacity() const {
    return multiplyChannel(opacity_, inheritedFromAncestors().opacity);
}

Color3B Node::getDisplayedColor() const {
    return multiplyColor(color_, inheritedFromAncestors().color);
}

void Node::addChild(Node* child) {
    addChild(child, child->localZOrder_, child->tag_);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child->tag_);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // A child that already has a parent is refused, not moved; it must be removed from there
    // first.
    if (child == nullptr || child->parent_ != nullptr || child == this) {
        return;
    }
    // Balanced by the release in detachChild() or in the destructor.
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->tag_ = tag;
    insertChild(child);
    // Joining a running parent enters the child at once. While a transition is still going on, the
    // second call is left out here, and the child gets it later from the parent's
    // onEnterTransitionDidFinish().
    if (running_) {
        child->onEnter();
        if (transitionFinished_) {
            child->onEnterTransitionDidFinish();
        }
    }
}

// After every child of the same z-order: equal z-orders keep their order of arrival.
void Node::insertChild(Node* child) {
    // With z-orders 0, 0 and 2 in the list, a new child of z-order 0 goes to index 2. The search
    // needs the list sorted, so localZOrder_ must be set before this call.
    auto position = std::upper_bound(
        children_.begin(), children_.end(), child,
        [](const Node* a, const Node* b) { return a->localZOrder_ < b->localZOrder_; });
    children_.insert(position, child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr || child->parent_ != this) {
        return;
    }
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // The exit calls come while the child is still attached, so its handlers can reach the parent
    // and the scene. A child that is not running gets neither.
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // Exit handlers may already have removed it.
    auto found = std::find(children_.begin(), children_.end(), child);
    if (found == children_.end()) {
        return;
    }
    children_.erase(found);
    // Cleared before the release, which may destroy the child.
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // Walks a retained copy, because exit handlers may change children_. A child that a handler
    // has already detached is skipped but still gets its release.
    for (Node* child : retainedChildren()) {
        if (child->parent_ == this) {
            detachChild(child, cleanup);
        }
        child->release();
    }
}

void Node::removeFromParent(bool cleanup) {
    if (parent_ != nullptr) {
        parent_->removeChild(this, cleanup);
    }
}

// Looks at direct children only and returns the first match in z-order.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_ != nullptr) {
        root = root->parent_;
    }
    // Null when the root of the tree is not a Scene, as for a node not yet added to one. A scene
    // returns itself.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::setLocalZOrder(int localZOrder) {
    localZOrder_ = localZOrder;
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    // A node with a parent is in that parent's list, so the search finds it. Reinserting puts it
    // after siblings of equal z-order, even when the value has not changed.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_->insertChild(this);
}

// The caller must release each child once. The extra reference keeps a child alive when a handler
// removes it during the walk.
std::vector<Node*> Node::retainedChildren() const {
    std::vector<Node*> copy = children_;
    for (Node* child : copy) {
        child->retain();
    }
    return copy;
}

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their handlers is entered by
    // addChild().
    running_ = true;
    transitionFinished_ = false;
    for (Node* child : retainedChildren()) {
        // Skips a child that a handler has detached, or that has already entered through
        // addChild().
        if (child->parent_ == this && !child->running_) {
            child->onEnter();
        }
        child->release();
    }
    // Comes last, so the children are resumed before this node's own actions and callbacks.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    // Set first, so that a child added by a handler below gets both enter calls from addChild().
    transitionFinished_ = true;
    for (Node* child : retainedChildren()) {
        if (child->parent_ == this && child->running_) {
            child->onEnterTransitionDidFinish();
        }
        child->release();
    }
}

void Node::onExitTransitionDidStart() {
    for (Node* child : retainedChildren()) {
        if (child->parent_ == this && child->running_) {
            child->onExitTransitionDidStart();
        }
        child->release();
    }
}

void Node::onExit() {
    // Pauses without discarding: actions and callbacks are resumed if the node enters again
    // without a cleanup.
    pause();
    for (Node* child : retainedChildren()) {
        if (child->parent_ == this && child->running_) {
            child->onExit();
        }
        child->release();
    }
    // Cleared after the children have exited, so their handlers still see a running parent.
    running_ = false;
    transitionFinished_ = false;
}

// Drops the actions and scheduled callbacks of the whole subtree. Input listeners stay registered;
// they go when the node is destroyed or when they are removed.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (Node* child : retainedChildren()) {
        child->cleanup();
        child->release();
    }
}

Action* Node::runAction(Action* action) {
    // An action given to a node that is not running is added as paused; resume() in onEnter() sets
    // it going.
    Director::getInstance().getActionManager().addAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopAllActions() {
    Director::getInstance().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // Leaves an action that belongs to another node untouched.
    if (action != nullptr && action->getOriginalTarget() == this) {
        Director::getInstance().getActionManager().removeAction(action);
    }
}

void Node::stopActionByTag(int tag) {
    Director::getInstance().getActionManager().removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    Director::getInstance().getActionManager().removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance().getActionManager().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdate() {
    // Starts paused under the same rule as runAction(). The lambda holds a bare pointer to the
    // node, which is why the destructor unschedules.
    Director::getInstance().getScheduler().scheduleUpdate(
        this, [this](float dt) { update(dt); }, !running_ || paused_);
}

void Node::unscheduleUpdate() {
    Director::getInstance().getScheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat,
                    float delay, const std::string& key) {
    Director::getInstance().getScheduler().schedule(std::move(callback), this, interval, repeat,
                                                    delay, !running_ || paused_, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // Zero repeats after the delay make a single call.
    schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance().getScheduler().unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance().getScheduler().unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance().getScheduler().isScheduled(key, this);
}

void Node::pause() {
    // Remembered here as well as in the managers, so that actions and callbacks added later start
    // paused too.
    paused_ = true;
    Director& director = Director::getInstance();
    director.getScheduler().pauseTarget(this);
    director.getActionManager().pauseTarget(this);
}

void Node::resume() {
    paused_ = false;
    Director& director = Director::getInstance();
    director.getScheduler().resumeTarget(this);
    director.getActionManager().resumeTarget(this);
}

// Entry for drawing a subtree by itself: it gathers the ancestors' transform and tint, which the
// recursive overload otherwise receives from the parent.
void Node::visit(Renderer& renderer) {
    AffineTransform parentToWorld =
        parent_ != nullptr ? parent_->getNodeToWorldTransform() : AffineTransform::IDENTITY;
    visit(renderer, parentToWorld, inheritedFromAncestors());
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                 InheritedTint inherited) {
    // Hides the whole subtree, as the children are visited only from here.
    if (!visible_) {
        return;
    }
    AffineTransform nodeToWorld = parentToWorld * getNodeToParentTransform();
    Color4B displayed(multiplyColor(color_, inherited.color),
                      multiplyChannel(opacity_, inherited.opacity));
    // Channels that do not cascade keep the default, so the children start afresh with them.
    InheritedTint passed;
    if (cascadeOpacity_) {
        passed.opacity = displayed.a;
    }
    if (cascadeColor_) {
        passed.color = displayed.rgb();
    }
    // Children with negative z-order are drawn before the node and thus beneath it, the others
    // after it. InputDispatcher numbers nodes in the same order, so the two must change together.
    visitChildren(renderer, nodeToWorld, passed, true);
    draw(renderer, nodeToWorld, displayed);
    visitChildren(renderer, nodeToWorld, passed, false);
}

void Node::visitChildren(Renderer& renderer, const AffineTransform& nodeToWorld,
                         InheritedTint passed, bool below) {
    for (Node* child : children_) {
        // Picks one half per pass: z-order -1 matches when below is true, and 0 or more when it is
        // false.
        if ((child->localZOrder_ < 0) == below) {
            child->visit(renderer, nodeToWorld, passed);
        }
    }
}

// A plain node draws nothing itself; subclasses override this.
void Node::draw(Renderer&, const AffineTransform&, Color4B) {}

} // namespace engine
