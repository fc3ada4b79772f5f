#pragma once

#include "engine/AffineTransform.h"
#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;
class Scene;
class Touch;

// What a parent hands its children while drawing: its displayed opacity and colour when
// it cascades them, white and opaque otherwise.
struct InheritedTint {
    uint8_t opacity = 255;
    Color3B color = Color3B::WHITE;
};

// A node of the scene graph. Coordinates: points, y grows upward, the origin of a node's
// own space is the lower-left corner of its content rectangle. The position is where the
// anchor point (a fraction of the content size) sits in the parent's space; rotation is
// in degrees, clockwise positive. Children are drawn by local z-order, then by arrival;
// z < 0 below the node itself. A node is "running" while it is part of the running scene.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    ~Node() override;
    virtual bool init();

    // Geometry.
    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setAnchorPoint(Vec2 anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float scale);
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);
    // The x scale; callers use it for uniformly scaled nodes.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    // The content rectangle mapped into the parent's space (axis-aligned bounds).
    Rect getBoundingBox() const;

    // Transforms and conversions. World space is the space of the root of the tree (the
    // scene), in points with y up.
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // As above, with node points measured from the anchor point.
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // Appearance. Opacity and colour reach the children only when cascading is on for
    // this node; visibility always does.
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    // Own opacity times the cascaded opacity of the ancestors that pass theirs down.
    uint8_t getDisplayedOpacity() const;
    virtual void setColor(Color3B color);
    Color3B getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // Tree. A parent retains its children.
    virtual void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    // Cleanup stops the child's actions and timers (and those of its descendants).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    // The first child with the tag in drawing order, or null.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // In drawing order: by local z-order, then by arrival.
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // The scene at the root of this node's tree, or null.
    Scene* getScene() const;
    // A new z-order also counts as a new arrival among equal z-orders.
    virtual void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return localZOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // Life cycle, called by the tree and the director. Overrides call the base.
    virtual void onEnter();
    // After onEnter, once the transition that brought the scene in (if any) has ended.
    virtual void onEnterTransitionDidFinish();
    // When a transition that takes the scene away starts (before onExit).
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and timers of this node and its descendants.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Actions. Actions of a node that is not running wait until it enters.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Timers on the director's scheduler, owned by this node and removed by cleanup.
    // Timers of a node that is not running wait until it enters.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // Every `interval` seconds (every frame when 0); the same key replaces a timer.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    // Fires repeat + 1 times (forever with Scheduler::REPEAT_FOREVER), the first time
    // after `delay` seconds when it is above 0, else after one interval.
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Pauses or resumes this node's actions and timers (not its children's), including
    // those added while paused. Entering the running scene resumes.
    virtual void pause();
    virtual void resume();

    // Drawing. `visit` draws the node and its children from the parent's world transform
    // and cascaded tint; the first form starts from the real parent.
    void visit(Renderer& renderer);
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld,
                       InheritedTint inherited);
    // Draws this node only; `displayed` is its colour and opacity after cascading.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld, Color4B displayed);

protected:
    Node() = default;
    void visitChildren(Renderer& renderer, const AffineTransform& nodeToWorld, InheritedTint passed,
                       bool below);
    InheritedTint inheritedFromAncestors() const;
    void markTransformDirty() { transformDirty_ = true; }

private:
    void insertChild(Node* child);
    void detachChild(Node* child, bool cleanup);
    std::vector<Node*> retainedChildren() const;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    mutable AffineTransform nodeToParent_;
    mutable bool transformDirty_ = true;

    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_ = Color3B::WHITE;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    int localZOrder_ = 0;
    int tag_ = INVALID_TAG;
    std::string name_;

    bool running_ = false;
    bool paused_ = false;
    bool transitionFinished_ = false;
};

} // namespace engine
