/*
 * Keeps a play position per track and turns it into events, bone poses and slot alphas. An update
 * first moves every track and gathers the events it passed, and calls the listener when that is
 * done. The compute methods change nothing: they start from the setup values and sample the
 * timelines at each track's current time, so they can be called at any point between updates.
 */
#include "engine/SkeletonAnimator.h"

#include "engine/Log.h"

#include <algorithm>

namespace engine {

SkeletonAnimator::SkeletonAnimator(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)) {}

bool SkeletonAnimator::setAnimation(int track, const std::string& name, bool loop) {
    const SkeletonAnimation* animation = data_->findAnimation(name);
    if (animation == nullptr) {
        logAt(LogLevel::Warning, "skeleton has no animation %s", name.c_str());
        return false;
    }
    // Replaces whatever the track was playing. With started false, the first update also includes
    // events at time 0.
    tracks_[track] = Track{animation, loop, 0, false};
    return true;
}

void SkeletonAnimator::clearTrack(int track) {
    tracks_.erase(track);
}

const SkeletonAnimation* SkeletonAnimator::getAnimation(int track) const {
    const auto found = tracks_.find(track);
    return found != tracks_.end() ? found->second.animation : nullptr;
}

float SkeletonAnimator::getTrackTime(int track) const {
    const auto found = tracks_.find(track);
    return found != tracks_.end() ? found->second.time : 0;
}

// The range is open at the start and closed at the end, so neighbouring steps never report an
// event twice. fromIncluded closes the start too, for the first step of an animation.
void SkeletonAnimator::collect(int number, const Track& track, float from, float to,
                               bool fromIncluded, std::vector<PendingEvent>& passed) {
    for (const SkeletonEvent& event : track.animation->events) {
        const bool afterStart = fromIncluded ? event.time >= from : event.time > from;
        if (afterStart && event.time <= to) {
            passed.push_back({number, &event});
        }
    }
}

void SkeletonAnimator::advance(int number, Track& track, float delta,
                               std::vector<PendingEvent>& passed) const {
    const float duration = track.animation->duration;
    float from = track.time;
    float to = from + delta;
    bool fromIncluded = !track.started;
    track.started = true;
    // A loop of zero length also goes this way, because subtracting a duration of 0 below would
    // never end. The time stops at the duration, and later updates find an empty range and report
    // nothing.
    if (!track.loop || duration <= 0) {
        to = std::min(to, duration);
        if (to > from || fromIncluded) {
            collect(number, track, from, to, fromIncluded, passed);
        }
        track.time = to;
        return;
    }
    // With duration 1, time 0.75 and delta 0.5, `to` is 1.25: events in (0.75, 1] are collected,
    // `to` becomes 0.25, events at 0 follow, and the call after the loop takes (0, 0.25]. Landing
    // exactly on the duration doesn't wrap until the next update.
    while (to > duration) {
        collect(number, track, from, duration, fromIncluded, passed);
        to -= duration;
        from = 0;
        // The loop's start belongs to the next round, its end to this one: an event at
        // time 0 and one at the duration both fire once per round.
        fromIncluded = false;
        // Starting from -1 picks up just the events at 0, as the reader keeps event times from
        // being negative.
        collect(number, track, -1, 0, false, passed);
    }
    collect(number, track, from, to, fromIncluded, passed);
    track.time = to;
}

void SkeletonAnimator::update(float dt) {
    // A negative step counts as 0, so tracks never run backwards.
    const float delta = std::max(0.0f, dt * timeScale_);
    std::vector<PendingEvent> passed;
    for (auto& [number, track] : tracks_) {
        advance(number, track, delta, passed);
    }
    if (!listener_) {
        return;
    }
    // The listener may change tracks or drop this animator: hold what the calls need.
    const std::shared_ptr<const SkeletonData> keepAlive = data_;
    const EventListener listener = listener_;
    for (const PendingEvent& pending : passed) {
        listener(pending.track, *pending.event);
    }
}

std::vector<SkeletonBonePose> SkeletonAnimator::computeBonePoses() const {
    std::vector<SkeletonBonePose> poses;
    for (const SkeletonBone& bone : data_->bones) {
        poses.push_back({bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY});
    }
    for (const auto& [number, track] : tracks_) {
        for (const SkeletonBoneTimelines& timelines : track.animation->bones) {
            const SkeletonBone& setup = data_->bones[timelines.bone];
            SkeletonBonePose& pose = poses[timelines.bone];
            if (!timelines.translate.empty()) {
                const auto offset = timelines.translate.sample(track.time);
                // Values are applied to the setup pose, not to what an earlier track left. With a
                // setup rotation of 30, a track giving 15 yields 45, and a later track giving 5
                // yields 35, not 50. Parts without keys keep the earlier track's result.
                pose.x = setup.x + offset[0];
                pose.y = setup.y + offset[1];
            }
            if (!timelines.rotate.empty()) {
                pose.rotation = setup.rotation + timelines.rotate.sample(track.time)[0];
            }
            if (!timelines.scale.empty()) {
                const auto factor = timelines.scale.sample(track.time);
                pose.scaleX = setup.scaleX * factor[0];
                pose.scaleY = setup.scaleY * factor[1];
            }
        }
    }
    return poses;
}

std::vector<float> SkeletonAnimator::computeSlotAlphas() const {
    std::vector<float> alphas;
    for (const SkeletonSlot& slot : data_->slots) {
        alphas.push_back(slot.color[3] / 255.0f);
    }
    for (const auto& [number, track] : tracks_) {
        for (const SkeletonSlotTimelines& timelines : track.animation->slots) {
            if (!timelines.alpha.empty()) {
                alphas[timelines.slot] =
                    std::clamp(timelines.alpha.sample(track.time)[0], 0.0f, 1.0f);
            }
        }
    }
    return alphas;
}

} // namespace engine
