/*
 * Turns the raw touches of one node into begin, move, end, swipe and tap callbacks. The
 * constructor registers a swallowing listener whose lambdas capture this object, and the
 * destructor unhooks them. swipeArmed_ is set at each begin and cleared by the first swipe or by
 * the end, which is what makes swipe and tap exclude each other.
 */
#include "Space/SPGesture.h"

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

SPGesture::SPGesture(engine::Node* node) : node_(node) {
    auto& director = engine::Director::getInstance();
    // The default swipe threshold is a tenth of the visible width, such as 100 on a width of 1000.
    maxSwipeDistance_ = director.getVisibleSize().width * 0.1f;
    listener_ = engine::TouchListener::create();
    listener_->retain();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
        return onTouchBegan(t, e);
    };
    listener_->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) {
        onTouchEnded(t, e);
    };
    director.getInputDispatcher().addTouchListener(listener_, node);
}

SPGesture::~SPGesture() {
    // The dispatcher may still hold the listener (and call it) after this gesture is gone.
    listener_->onTouchBegan = nullptr;
    listener_->onTouchMoved = nullptr;
    listener_->onTouchEnded = nullptr;
    listener_->onTouchCancelled = nullptr;
    engine::Director::getInstance().getInputDispatcher().removeTouchListener(listener_);
    listener_->release();
}

bool SPGesture::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    keepNodeThisFrame();
    moveDistance_ = 0;
    swipeArmed_ = true;
    // Without a begin callback the touch is claimed; a callback returning false lets it go on to
    // other listeners.
    return began_ ? began_(touch, event) : true;
}

void SPGesture::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    keepNodeThisFrame();
    if (moved_) {
        moved_(touch, event);
    }
    const engine::Vec2 start = touch->getStartLocation();
    const engine::Vec2 current = touch->getLocation();
    if (swipeArmed_) {
        reportSwipe(start, current);
    }
    // The straight distance from the start, not the path length. It is stored last, so callbacks
    // during this move still read the previous value.
    moveDistance_ = start.distance(current);
}

void SPGesture::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    keepNodeThisFrame();
    if (ended_) {
        ended_(touch, event);
    }
    if (swipeArmed_ && tapped_) {
        tapped_(touch->getLocation());
    }
    swipeArmed_ = false;
}

// Horizontal travel is tested first, so a diagonal move past the threshold on both axes counts as
// left or right. With a threshold of 100, going from x 300 to 180 gives dx 120, a left swipe;
// exactly 100 is not enough.
void SPGesture::reportSwipe(engine::Vec2 start, engine::Vec2 current) {
    const float d = maxSwipeDistance_;
    const float dx = start.x - current.x;
    const float dy = start.y - current.y;
    direction found;
    if (dx > d) {
        found = DIRECTION_LEFT;
    } else if (dx < -d) {
        found = DIRECTION_RIGHT;
    } else if (dy > d) {
        found = DIRECTION_DOWN;
    } else if (dy < -d) {
        found = DIRECTION_UP;
    } else {
        return;
    }
    swipeArmed_ = false;
    if (swiped_) {
        swiped_(found);
    }
}

void SPGesture::keepNodeThisFrame() {
    node_->retain();
    node_->autorelease();
}
