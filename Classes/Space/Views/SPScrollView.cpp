/*
 * Scrolls a container inside a fixed view, with inertia after a flick and an eased return from
 * beyond an end. The tracking point holds the raw scroll position, which may run past an end;
 * setContainerPosition() turns it into the damped position that is shown, so the tracking point
 * has to be moved first. The touch handlers move both directly and leave inertia_ behind, which
 * update() spends frame by frame once the finger is up. At rest update() unschedules itself; a
 * touch, setInertionPoint() or moveTrackingPointBy() schedules it again.
 */
#include "Space/Views/SPScrollView.h"

#include "Space/Views/SPScrollViewContainerDelegate.h"
#include "Space/Views/SPScrollViewEventsDelegate.h"

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

#include <algorithm>
#include <cmath>

namespace {

// Inertia and the touch clocks advance by a fixed step per frame; only the eased return to
// an end follows the frame's real length.
constexpr float FRAME_STEP = 0.016f;
// Three still frames (0.048) leave the flick alive, a fourth (0.064) ends it.
constexpr float RESTING_BEFORE_LIFT = 0.05f;
constexpr float INERTIA_STEP_SHARE = 0.035f;
constexpr float INERTIA_AT_REST = 2;
constexpr float PAST_END_INERTIA_KEPT = 0.75f;
constexpr float PAST_END_STEP_FACTOR = 3;
constexpr float RETURN_SPEED = 22.5f;
constexpr float END_SNAP = 0.1f;
constexpr float FLICK_FACTOR = 20;
constexpr float PAST_END_FLICK_FACTOR = 3.75f;
constexpr float LATE_RELEASE_TIME = 1;
constexpr float MAX_VERTICAL_INERTIA_SCREENS = 2;
constexpr float MAX_HORIZONTAL_INERTIA_SCREENS = 1.5f;
// Together with MAX_OVERSHOOT this shows 0.35 of a pull past an end: 100 points of tracking move
// the content 35.
constexpr float OVERSHOOT_SHOWN_PER_POINT = 0.00035f;
constexpr float MAX_OVERSHOOT = 1000;
constexpr int TRACKING_POINT_Z = 100;
constexpr uint8_t TRACKING_POINT_OPACITY = 100;

} // namespace

SPScrollView* SPScrollView::createWithSize(const engine::Size& size) {
    auto* view = new SPScrollView();
    return engine::autoreleasedOrNull(view, view->initWithSize(size));
}

SPScrollView::~SPScrollView() {
    // Stays null when init() fails before the listener is made; otherwise the release() below
    // balances the retain() in initWithSize().
    if (listener_ != nullptr) {
        // The dispatcher may hold the listener a little longer than this view.
        listener_->onTouchBegan = nullptr;
        listener_->onTouchMoved = nullptr;
        listener_->onTouchEnded = nullptr;
        listener_->onTouchCancelled = nullptr;
        listener_->release();
    }
}

bool SPScrollView::initWithSize(const engine::Size& size) {
    if (!init()) {
        return false;
    }
    viewRect_ = engine::Rect(0, 0, size.width, size.height);
    setTextureRect(viewRect_);
    setOpacity(0);
    setColor(engine::Color3B::WHITE);
    screenSize_ = engine::Director::getInstance().getVisibleSize();

    listener_ = engine::TouchListener::create();
    listener_->retain();
    listener_->setSwallowTouches(true);
    // The callbacks go through the virtual handlers, so the overrides in SPCollectionView receive
    // the touches too.
    listener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
        return onTouchBegan(t, e);
    };
    listener_->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) {
        onTouchCancelled(t, e);
    };
    engine::Director::getInstance().getInputDispatcher().addTouchListener(listener_, this);

    trackingPoint_ = engine::Sprite::create();
    trackingPoint_->setAnchorPoint({0, 1});
    trackingPoint_->setColor(engine::Color3B::RED);
    trackingPoint_->setOpacity(TRACKING_POINT_OPACITY);
    trackingPoint_->setVisible(false);
    trackingPoint_->setPosition(0, size.height);
    addChild(trackingPoint_, TRACKING_POINT_Z);
    // The end getters read container_ directly, so it has to exist before anything can scroll.
    getContainer();
    return true;
}

engine::Sprite* SPScrollView::getContainer() {
    if (container_ == nullptr) {
        container_ = engine::Sprite::create();
        container_->setTextureRect(viewRect_);
        container_->setAnchorPoint({0, 1});
        container_->setPosition(0, viewRect_.size.height);
        container_->setColor(engine::Color3B::WHITE);
        container_->setOpacity(0);
        addChild(container_);
    }
    return container_;
}

void SPScrollView::onEnter() {
    engine::Sprite::onEnter();
    // Lets update() run at least once after entering; a view already at rest then unschedules
    // itself again.
    scheduleUpdate();
}

bool SPScrollView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!touchEnabled_) {
        return false;
    }
    // The bounding box is in the parent's space, so the touch has to be converted to that space
    // before the test.
    const engine::Vec2 location = getParent() != nullptr
                                      ? getParent()->convertToNodeSpace(touch->getLocation())
                                      : touch->getLocation();
    if (!getBoundingBox().containsPoint(location)) {
        return false;
    }
    keepThisFrame();
    scheduleUpdate();
    tapDetected_ = true;
    if (eventsDelegate_ != nullptr) {
        eventsDelegate_->didScrollTouchBegin(this, touch);
    }
    isTouching_ = true;
    // A finger that lands on moving content catches it; without this a tap would multiply
    // the leftover inertia like a flick.
    inertia_ = engine::Vec2::ZERO;
    timePrevious_ = timeCurrent_;
    timeCurrent_ = 0;
    // Compared at lift to tell a drag that began at an end from one that reached it on the way.
    dragBeginContainerPoint_ = getContainer()->getPosition();
    return true;
}

void SPScrollView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    keepThisFrame();
    if (eventsDelegate_ != nullptr) {
        eventsDelegate_->didScrollTouchMove(this, touch);
    }
    tapDetected_ = false;
    const engine::Vec2 back = touch->getPreviousLocation() - touch->getLocation();
    const float d = isDirectionVertical() ? back.y : back.x;
    const engine::Vec2 tracking = getTrackingPoint();
    // The axis that does not scroll is pinned to its resting value, otherwise sideways finger
    // movement would trip the end tests of that axis.
    trackingPoint_->setPosition(isDirectionVertical()
                                    ? engine::Vec2(0, tracking.y - d)
                                    : engine::Vec2(tracking.x - d, viewRect_.size.height));
    setContainerPosition(trackingPoint_->getPosition());
    timePrevious_ = timeCurrent_;
    // On the scrolling axis this is twice the last step plus a small term that shrinks as the
    // touch lasts. A finger moving up 10 points at 0.2 s gives d = -10 and inertia -10 - 10 + 0.5
    // - 0.2 = -19.7; negative inertia raises the tracking point, so the content keeps following
    // the finger.
    inertia_ = {back.x + d + 0.5f - timeCurrent_, back.y + d + 0.5f - timeCurrent_};
    previousPointDelta_ = 0;
}

void SPScrollView::onTouchEnded(engine::Touch* touch, engine::Event*) {
    keepThisFrame();
    if (eventsDelegate_ != nullptr) {
        eventsDelegate_->didScrollToucEnd(this, touch);
        if (tapDetected_) {
            tapDetected_ = false;
            eventsDelegate_->didTap(this, touch);
        }
    }
    // The finger lay still before lifting, so the inertia of its last move is stale and the
    // content must stay where it was left.
    if (previousPointDelta_ > RESTING_BEFORE_LIFT) {
        inertia_ = engine::Vec2::ZERO;
    } else if (isPastAnEndOfTheAxis()) {
        // Pulling further out from an end where the drag began adds no inertia, so update() goes
        // straight to the eased return.
        if ((startedDraggingFromMaxTop() && isDraggingTop()) ||
            (startedDraggingFromMaxBottom() && isDraggingBottom())) {
            inertia_ = engine::Vec2::ZERO;
        } else if (timePrevious_ < LATE_RELEASE_TIME) {
            // timePrevious_ is the touch clock at the last move, so a drag of a second or more
            // that ends past an end keeps its inertia unboosted.
            inertia_ = inertia_ * PAST_END_FLICK_FACTOR;
        }
    } else {
        // The -19.7 of a 10-point move becomes -394. decayInertia() takes the same amount off the
        // inertia as it moves the content, so this is roughly the distance left to coast, and the
        // vertical clamp limits a coast to about two screen heights.
        inertia_ = inertia_ * FLICK_FACTOR;
        const float maxY = MAX_VERTICAL_INERTIA_SCREENS * screenSize_.height;
        const float maxX = MAX_HORIZONTAL_INERTIA_SCREENS * screenSize_.height;
        inertia_.y = std::clamp(inertia_.y, -maxY, maxY);
        inertia_.x = std::clamp(inertia_.x, -maxX, maxX);
    }
    isTouching_ = false;
}

// A cancelled touch must clear isTouching_ as well, or update() would keep waiting for the finger
// and neither coast nor return to an end.
void SPScrollView::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    onTouchEnded(touch, event);
}

// Never smaller than the view: this keeps getMaxTop() at or below getMaxBottom(), which the end
// tests and the std::clamp calls in returnToTheEnd() rely on.
void SPScrollView::setContainerSize(engine::Size size) {
    size.width = std::max(size.width, viewRect_.size.width);
    size.height = std::max(size.height, viewRect_.size.height);
    getContainer()->setTextureRect(engine::Rect(0, 0, size.width, size.height));
}

// Whether an end is passed is read from the tracking point and not from the argument, so callers
// place the tracking point first. Within the ends the point is used as it is; beyond one, only the
// damped overshoot is added to that end.
void SPScrollView::setContainerPosition(engine::Vec2 point) {
    const auto shownOvershoot = [](float limit, float value) {
        return EaseOut(0, MAX_OVERSHOOT, std::fabs(limit - value) * OVERSHOOT_SHOWN_PER_POINT, 1);
    };
    if (isDirectionVertical()) {
        if (isDraggingBottom() && !isDraggingTop()) {
            point.y = getMaxBottom() + shownOvershoot(getMaxBottom(), point.y);
        } else if (isDraggingTop()) {
            point.y = getMaxTop() - shownOvershoot(getMaxTop(), point.y);
        }
    } else {
        if (isDraggingLeft()) {
            point.x = getMaxLeft() + shownOvershoot(getMaxLeft(), point.x);
        } else if (isDraggingRight()) {
            point.x = getMaxRight() - shownOvershoot(getMaxRight(), point.x);
        }
    }
    getContainer()->setPosition(point);
    if (containerDelegate_ != nullptr) {
        containerDelegate_->didScrollViewContainerSetPosition(this, point);
    }
}

void SPScrollView::scrollToTop() {
    scrollToHeight(viewRect_.size.height);
}

// Takes the y of the container's top edge: with a 400-point view and 1000 points of content, 400
// shows the top and 1000 the bottom. Leftover inertia is dropped so the content does not coast on
// from its new place.
void SPScrollView::scrollToHeight(float y) {
    trackingPoint_->setPosition(0, y);
    setContainerPosition(trackingPoint_->getPosition());
    scrollSpeed_ = engine::Vec2::ZERO;
    inertia_ = engine::Vec2::ZERO;
}

engine::Vec2 SPScrollView::getTrackingPoint() const {
    return trackingPoint_->getPosition();
}

// Moves only the tracking point; the container follows at the next step that calls
// setContainerPosition().
void SPScrollView::moveTrackingPointBy(engine::Vec2 delta) {
    trackingPoint_->setPosition(trackingPoint_->getPosition() + delta);
    scheduleUpdate();
}

void SPScrollView::setInertionPoint(engine::Vec2 inertia) {
    inertia_ = inertia;
    scheduleUpdate();
}

void SPScrollView::setDisableContentUpdate(bool disable) {
    disableContentUpdate_ = disable;
    if (!disable) {
        scheduleUpdate();
    }
}

// Zero or negative: 900 points of content in a 300-point view give -600, where the content's right
// edge meets the view's.
float SPScrollView::getMaxRight() const {
    return viewRect_.size.width - container_->getContentSize().width;
}

// The container hangs from its top-left corner, so y grows as the content scrolls up, from the
// view's height at the top to the content's height at the bottom.
float SPScrollView::getMaxTop() const {
    return viewRect_.size.height;
}

float SPScrollView::getMaxBottom() const {
    return container_->getContentSize().height;
}

// Strict, like the other three tests: a tracking point exactly on an end is not past it, which
// lets update() come to rest there.
bool SPScrollView::isDraggingTop() const {
    return getTrackingPoint().y < getMaxTop();
}

bool SPScrollView::isDraggingBottom() const {
    return getTrackingPoint().y > getMaxBottom();
}

bool SPScrollView::isDraggingLeft() const {
    return getTrackingPoint().x > getMaxLeft();
}

bool SPScrollView::isDraggingRight() const {
    return getTrackingPoint().x < getMaxRight();
}

// Inclusive, unlike isDraggingTop(), so a drag that starts with the content resting exactly at the
// end counts.
bool SPScrollView::startedDraggingFromMaxTop() const {
    return dragBeginContainerPoint_.y <= getMaxTop();
}

bool SPScrollView::startedDraggingFromMaxBottom() const {
    return dragBeginContainerPoint_.y >= getMaxBottom();
}

bool SPScrollView::startedDraggingFromMaxLeft() const {
    return dragBeginContainerPoint_.x >= getMaxLeft();
}

bool SPScrollView::startedDraggingFromMaxRight() const {
    return dragBeginContainerPoint_.x <= getMaxRight();
}

// Compares in world space and takes the node's position as its centre, so a node anchored
// elsewhere is judged by a shifted box. A node 80 high centred at y 430 spans 390 to 470 and still
// reaches into a view that spans 0 to 400.
bool SPScrollView::reachesIntoView(const engine::Node* node) const {
    engine::Rect view = getBoundingBox();
    if (getParent() != nullptr) {
        view.origin = getParent()->convertToWorldSpace(view.origin);
    }
    const engine::Size size = node->getBoundingBox().size;
    const engine::Vec2 centre = node->getParent() != nullptr
                                    ? node->getParent()->convertToWorldSpace(node->getPosition())
                                    : node->getPosition();
    return engine::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width,
                        size.height)
        .intersectsRect(view);
}

float SPScrollView::Clamp01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}

float SPScrollView::Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float SPScrollView::EaseIn(float a, float b, float t, float power) {
    return Lerp(a, b, std::pow(t, power));
}

// The root lifts small values: t = 0.25 with power 2 gives 0.5, where EaseIn() gives 0.0625. The
// power is taken before Lerp() clamps, so t must not be negative, and power must not be zero.
float SPScrollView::EaseOut(float a, float b, float t, float power) {
    return Lerp(a, b, std::pow(t, 1 / power));
}

void SPScrollView::update(float dt) {
    prevContainerPoint_ = getContainer()->getPosition();
    if (scrollSpeed_ == engine::Vec2::ZERO && hasInvisibleAncestor()) {
        // Returns while still scheduled, so the view carries on by itself once its ancestors are
        // visible again.
        return;
    }
    if (disableContentUpdate_) {
        return;
    }
    timeCurrent_ += FRAME_STEP;
    if (isTouching_) {
        previousPointDelta_ += FRAME_STEP;
    } else if (isPastAnEndOfTheAxis() && std::fabs(inertiaOnTheAxis() * INERTIA_STEP_SHARE) <= 2) {
        // Starts once the remaining inertia is about 57 or less (57 * 0.035 is just under 2);
        // above that the content still coasts outwards.
        returnToTheEnd(dt);
    } else if (std::fabs(inertiaOnTheAxis()) > INERTIA_AT_REST) {
        decayInertia();
    } else {
        // Clears both axes: the inertia of the other axis never decays, and the rest test below
        // needs the whole vector to be zero.
        inertia_ = engine::Vec2::ZERO;
    }
    // Counts only movement made within this call, since prevContainerPoint_ was taken at its
    // start.
    scrollSpeed_ = prevContainerPoint_ - getContainer()->getPosition();
    // Content at rest needs no frames; a touch or a moved tracking point wakes the view.
    if (!isTouching_ && inertia_ == engine::Vec2::ZERO && scrollSpeed_ == engine::Vec2::ZERO &&
        !isPastAnEndOfTheAxis()) {
        unscheduleUpdate();
    }
}

bool SPScrollView::isPastAnEndOfTheAxis() const {
    return isDirectionVertical() ? isDraggingTop() || isDraggingBottom()
                                 : isDraggingLeft() || isDraggingRight();
}

float& SPScrollView::inertiaOnTheAxis() {
    return isDirectionVertical() ? inertia_.y : inertia_.x;
}

// Moves the tracking point by a share of the overshoot that is shown. For 100 points past the top,
// 35 are shown; at dt 0.016 the pull is 0.36, so the tracking point comes back 12.6 points in the
// first frame and less in each later one.
void SPScrollView::returnToTheEnd(float dt) {
    const engine::Vec2 shown = getContainer()->getPosition();
    const float width = container_->getContentSize().width;
    const float height = container_->getContentSize().height;
    engine::Vec2 tracking = getTrackingPoint();
    const float pull = RETURN_SPEED * dt;
    if (isDraggingTop()) {
        tracking.y += (viewRect_.size.height - shown.y) * pull;
    } else if (isDraggingBottom()) {
        tracking.y -= (shown.y - height) * pull;
    } else if (isDraggingLeft()) {
        tracking.x -= shown.x * pull;
    } else if (isDraggingRight()) {
        tracking.x -= (width - viewRect_.size.width + shown.x) * pull;
    }
    // The eased return never quite arrives: the last fraction of a point is skipped, with
    // the inertia it never got to spend, so the view comes to rest.
    const engine::Vec2 end = {std::clamp(tracking.x, getMaxRight(), getMaxLeft()),
                              std::clamp(tracking.y, getMaxTop(), getMaxBottom())};
    if (tracking.distance(end) < END_SNAP) {
        tracking = end;
        inertia_ = engine::Vec2::ZERO;
    }
    trackingPoint_->setPosition(tracking);
    setContainerPosition(tracking);
}

// Takes 3.5% of the inertia per frame and moves the content by the same amount: 400 gives a step
// of 14, leaving 386. The move has the opposite sign to the inertia, which brings it towards zero.
void SPScrollView::decayInertia() {
    float& inertia = inertiaOnTheAxis();
    float step = std::fabs(inertia * INERTIA_STEP_SHARE);
    if (isPastAnEndOfTheAxis()) {
        // Past an end inertia dies much faster. From 100, a quarter is lost outright and the step
        // of 3.5 grows to 10.5, leaving 64.5; the content moves only those 10.5 points.
        inertia *= PAST_END_INERTIA_KEPT;
        step *= PAST_END_STEP_FACTOR;
    }
    const float move = inertia > 0 ? -step : step;
    inertia += move;
    engine::Vec2 tracking = getTrackingPoint();
    (isDirectionVertical() ? tracking.y : tracking.x) += move;
    trackingPoint_->setPosition(tracking);
    setContainerPosition(tracking);
}

// Starts at the parent, so the view's own visible flag plays no part.
bool SPScrollView::hasInvisibleAncestor() const {
    for (const engine::Node* node = getParent(); node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return true;
        }
    }
    return false;
}

// A delegate called from a touch handler may drop the last other reference to this view; the extra
// one lasts until the autorelease pool drains, so the handler can go on using its members.
void SPScrollView::keepThisFrame() {
    retain();
    autorelease();
}

void SPScrollView::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld,
                         engine::InheritedTint inherited) {
    if (!isVisible() || !clipping_) {
        engine::Sprite::visit(renderer, parentToWorld, inherited);
        return;
    }
    const engine::AffineTransform nodeToWorld = parentToWorld * getNodeToParentTransform();
    // viewRect_ is in the view's own space and the clip is pushed in world space, hence the full
    // transform. The pop must follow the children's visit, or the clip would also cut whatever is
    // drawn next.
    renderer.pushClip(nodeToWorld.apply(viewRect_));
    engine::Sprite::visit(renderer, parentToWorld, inherited);
    renderer.popClip();
}
