/*
 * Keeps a tile's open sides and its picture in step while the picture is still moving. `configure`
 * puts the tile at rest for its type, and `rotateBy` then turns the connectors at once and reports
 * the new sides, while the picture either jumps or runs a tagged action towards `targetRotation_`.
 * That tag is how the other methods know a turn is under way, in which case the target counts and
 * not the drawn angle. When the action ends, the picture is set exactly on the target and the two
 * end callbacks run.
 */
#include "Board/LoopTile.h"

#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Random.h"

#include <cmath>

namespace {

constexpr int QUARTER_TURN = 90;
constexpr int FULL_TURN = 360;
constexpr const char* GRID_BOX_PICTURE = "universal/tile_gridbox.png";

const char* styleSuffix(LUM_LOOP_TILE_STYLE style) {
    switch (style) {
    case LOOP_TILE_STYLE_PLAY:
        return "_1";
    case LOOP_TILE_STYLE_SOLVED:
    case LOOP_TILE_STYLE_COMPLETED:
        return "_2";
    }
    return "";
}

// The nearest clockwise quarter turn in [0, 360) for an angle a tile cannot take as it is.
int asQuarterTurns(int degrees) {
    // Multiples of 90 from 0 up pass unchanged, so 360 stays a full round and is not reduced to no
    // turn.
    if (degrees >= 0 && degrees % QUARTER_TURN == 0) {
        return degrees;
    }
    const long turns = std::lround(static_cast<double>(degrees) / QUARTER_TURN) % 4;
    // The remainder keeps the sign of the angle, so negative turns are lifted by 4: -90 gives -1,
    // then 3, which is 270. An angle of 100 rounds to one turn, 90.
    const int normalised = static_cast<int>(turns < 0 ? turns + 4 : turns) * QUARTER_TURN;
    engine::log("tile turn of %i degrees taken as %i", degrees, normalised);
    return normalised;
}

// Uniform scale that fits a node's width to the given width; 1 for a node without width.
float widthScale(float width, const engine::Node* node) {
    const float nodeWidth = node != nullptr ? node->getContentSize().width : 0;
    return nodeWidth > 0 ? width / nodeWidth : 1.0f;
}

} // namespace

LoopTile* LoopTile::create() {
    auto* tile = new LoopTile();
    return engine::autoreleasedOrNull(tile, tile->init());
}

LoopTile::~LoopTile() {
    engine::assignRetained(connectors_, static_cast<LoopConnector*>(nullptr));
}

int LoopTile::getSettledQuarterTurns() const {
    return static_cast<int>(std::lround(getSettledRotation() / QUARTER_TURN));
}

LoopConnector* LoopTile::getConnectors() {
    if (connectors_ == nullptr) {
        engine::assignRetained(connectors_, LoopConnector::create());
    }
    return connectors_;
}

// While a turn runs, the drawn angle is somewhere between two quarter turns, so the target is
// given instead.
float LoopTile::getSettledRotation() const {
    return getActionByTag(TURN_ACTION_TAG) != nullptr ? targetRotation_ : getRotation();
}

void LoopTile::setReceiverCallback(std::function<void(engine::Ref*, int)> callback) {
    receiverCallback_ = std::move(callback);
}

void LoopTile::setTurnEndedCallback(std::function<void(LoopTile*)> callback) {
    turnEndedCallback_ = std::move(callback);
}

void LoopTile::setSidesChangedCallback(std::function<void(LoopTile*)> callback) {
    sidesChangedCallback_ = std::move(callback);
}

SPSprite* LoopTile::getTex() {
    if (picture_ == nullptr) {
        picture_ = SPSprite::create();
        addChild(picture_);
    }
    return picture_;
}

SPSprite* LoopTile::getGridBox() {
    if (gridBox_ == nullptr) {
        // A missing picture is replaced by a blank sprite, so callers get a node either way.
        gridBox_ = SPSprite::create(GRID_BOX_PICTURE);
        if (gridBox_ == nullptr) {
            gridBox_ = SPSprite::create();
        }
        addChild(gridBox_);
        // Fitted once, to the tile's width at creation; a later change of the tile's size does not
        // rescale the box.
        gridBox_->setScale(widthScale(getContentSize().width, gridBox_));
        gridBox_->setPosition(getPositionFor(type_, gridBox_));
    }
    return gridBox_;
}

float LoopTile::getDefaultRotationFor(LOOP_TILE /*type*/) {
    return 0;
}

engine::Vec2 LoopTile::getAnchorPointFor(LOOP_TILE /*type*/) {
    return {0.5f, 0.5f};
}

engine::Vec2 LoopTile::getPositionFor(LOOP_TILE /*type*/, engine::Node* /*picture*/) const {
    return {getContentSize().width / 2, getContentSize().height / 2};
}

float LoopTile::getScaleFor(LOOP_TILE /*type*/, engine::Node* picture) const {
    return widthScale(getContentSize().width, picture);
}

std::string LoopTile::getTextureNameFor(LOOP_TILE type, LUM_LOOP_TILE_STYLE style) {
    if (type == LOOP_TILE_EMPTY) {
        return "";
    }
    const int number = pictureNumberFor(type);
    return "shapes/" + (number > 0 ? std::to_string(number) : std::string()) + styleSuffix(style) +
           ".png";
}

void LoopTile::setStyle(LUM_LOOP_TILE_STYLE style, bool /*animated*/) {
    // Types without a picture number name no picture; such a tile shows nothing.
    getTex()->setTexture(pictureNumberFor(type_) > 0 ? getTextureNameFor(type_, style) : "");
}

// The rotation goes back to 0 first because `addConnectors` adds the sides of the unturned shape.
// Each way out reports the sides, also when the type has none, so a listener does not keep those
// of the earlier type.
void LoopTile::configure() {
    setRotation(getDefaultRotationFor(type_));
    removeConnectors();
    if (type_ == LOOP_TILE_NOT_SET) {
        engine::log("please set the tile type [type = LOOP_TILE]");
        sidesChanged();
        return;
    }
    if (type_ == LOOP_TILE_EMPTY) {
        getTex()->setTexture("");
        sidesChanged();
        return;
    }
    setStyle(LOOP_TILE_STYLE_PLAY, false);
    SPSprite* picture = getTex();
    picture->setAnchorPoint(getAnchorPointFor(type_));
    picture->setPosition(getPositionFor(type_, picture));
    // The scale is worked out from the picture's own width, so it follows `setStyle`, which
    // chooses the picture.
    picture->setScale(getScaleFor(type_, picture));
    addConnectors();
    sidesChanged();
}

void LoopTile::removeConnectors() {
    getConnectors()->removeAll();
}

void LoopTile::addConnectors() {
    for (SIDES side : openSidesAtRest(type_)) {
        getConnectors()->addConnector(side);
    }
}

// Four quarter turns bring the sides back to where they were, so only the remainder is applied: 5
// turns rotate once.
void LoopTile::turnConnectors(int quarterTurns) {
    for (int i = 0; i < quarterTurns % 4; ++i) {
        getConnectors()->rotate();
    }
}

void LoopTile::rotateBy(int degrees, bool animated) {
    degrees = asQuarterTurns(degrees);
    if (degrees == 0) {
        return;
    }
    if (animated) {
        rotateAnimated(degrees);
    } else {
        rotateAtOnce(degrees);
    }
}

void LoopTile::rotateAtOnce(int degrees) {
    turnConnectors(degrees / QUARTER_TURN);
    float rotation = getRotation() + static_cast<float>(degrees);
    // A full round wraps to 0 here: 270 plus 90 gives 0, whereas an animated turn keeps 360.
    if (rotation >= FULL_TURN) {
        rotation -= FULL_TURN * std::floor(rotation / FULL_TURN);
    }
    setRotation(rotation);
    sidesChanged();
}

void LoopTile::rotateAnimated(int degrees) {
    float base = getRotation();
    // A new tap during a turn builds on the old target, not on the drawn angle; otherwise the
    // picture would settle between quarter turns while the connectors stood on one.
    if (getActionByTag(TURN_ACTION_TAG) != nullptr) {
        stopActionByTag(TURN_ACTION_TAG);
        base = targetRotation_;
    }
    float target = base + static_cast<float>(degrees);
    // Exactly 360 is kept and only larger values wrap, so a following turn of 90 goes from 360 to
    // 450 and then to 90.
    if (target > FULL_TURN) {
        target -= FULL_TURN;
    }
    targetRotation_ = target;
    turnConnectors(degrees / QUARTER_TURN);
    // A tap turns clockwise even when the picture lags far behind its target, so the
    // picture goes the clockwise way round and lands on the target itself.
    float clockwise = std::fmod(target - getRotation(), static_cast<float>(FULL_TURN));
    // With the picture at 300 and the target at 90 the difference is -210, which becomes 150
    // clockwise. A difference of 0 becomes a whole round, as for a turn of 360 from rest.
    if (clockwise <= 0) {
        clockwise += FULL_TURN;
    }
    engine::Action* turn = engine::Sequence::create(
        {engine::RotateBy::create(TURN_SECONDS, clockwise), engine::CallFunction::create([this] {
             // Set before the callbacks run: the relative turn may end on 450 where the target is
             // 90, and a callback that asks for the settled rotation must read the target.
             setRotation(targetRotation_);
             turnDidEnd();
         })});
    turn->setTag(TURN_ACTION_TAG);
    runAction(turn);
    sidesChanged();
}

void LoopTile::sidesChanged() {
    if (sidesChangedCallback_) {
        sidesChangedCallback_(this);
    }
}

void LoopTile::turnDidEnd() {
    // A callback may take the tile off its board; keep it alive until both have run.
    retain();
    if (turnEndedCallback_) {
        // Run from a copy, since the callback may set a new one on this tile and so replace the
        // function while it is running.
        const auto callback = turnEndedCallback_;
        callback(this);
    }
    if (receiverCallback_) {
        const auto callback = receiverCallback_;
        callback(this, TURN_ENDED_CODE);
    }
    release();
}

// Zero is left out of the draw, so a shuffled tile always leaves its present angle.
void LoopTile::shuffle(bool animated) {
    rotateBy(QUARTER_TURN * engine::Random::shared().randomInt(1, 3), animated);
}
