/*
 * Fades and tints a node by blending from the value it had at the start to a fixed end value.
 * startWithTarget must run before update, because it records that first value; each update then
 * computes the result afresh from both ends, so rounding errors do not add up over the frames.
 */
#include "engine/ColorActions.h"

#include "engine/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Rounds to the nearest step and clamps, since an ease may pass progress outside 0 to 1. From 0 to
// 255, progress 0.5 gives 127.5 and so 128, while 1.1 would give about 280 and stays at 255
// instead of wrapping round.
uint8_t blendChannel(uint8_t from, uint8_t to, float progress) {
    float value = static_cast<float>(from) + (static_cast<float>(to) - from) * progress;
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}
} // namespace

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return autoreleasedOrNull(new FadeTo(duration, opacity), true);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float progress) {
    if (target_ != nullptr) {
        target_->setOpacity(blendChannel(start_, end_, progress));
    }
}

FadeTo* FadeTo::clone() const {
    return finishCopy(new FadeTo(getDuration(), end_));
}

FadeIn* FadeIn::create(float duration) {
    return autoreleasedOrNull(new FadeIn(duration), true);
}

FadeIn* FadeIn::clone() const {
    return finishCopy(new FadeIn(getDuration()));
}

FadeTo* FadeIn::reverse() const {
    // create already autoreleases the new action, so only the tag has to be carried over here,
    // which finishCopy does for clones.
    FadeOut* out = FadeOut::create(getDuration());
    out->setTag(getTag());
    return out;
}

FadeOut* FadeOut::create(float duration) {
    return autoreleasedOrNull(new FadeOut(duration), true);
}

FadeOut* FadeOut::clone() const {
    return finishCopy(new FadeOut(getDuration()));
}

FadeTo* FadeOut::reverse() const {
    FadeIn* in = FadeIn::create(getDuration());
    in->setTag(getTag());
    return in;
}

TintTo* TintTo::create(float duration, Color3B color) {
    return autoreleasedOrNull(new TintTo(duration, color), true);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float progress) {
    if (target_ != nullptr) {
        target_->setColor({blendChannel(start_.r, end_.r, progress),
                           blendChannel(start_.g, end_.g, progress),
                           blendChannel(start_.b, end_.b, progress)});
    }
}

TintTo* TintTo::clone() const {
    return finishCopy(new TintTo(getDuration(), end_));
}

} // namespace engine
