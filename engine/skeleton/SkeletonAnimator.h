#pragma once

#include "engine/SkeletonData.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A bone's local pose: setup pose with the animations applied.
struct SkeletonBonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

// Plays named animations of a skeleton on numbered tracks. Tracks apply in increasing
// number, a later one overriding what it animates. Pure logic: no drawing, no clock.
class SkeletonAnimator {
public:
    using EventListener = std::function<void(int track, const SkeletonEvent& event)>;

    explicit SkeletonAnimator(std::shared_ptr<const SkeletonData> data);

    // Starts the animation from its beginning on the track; false (track unchanged) when
    // the skeleton has no animation of that name.
    bool setAnimation(int track, const std::string& name, bool loop);
    void clearTrack(int track);
    // The animation on the track, or null.
    const SkeletonAnimation* getAnimation(int track) const;
    float getTrackTime(int track) const;
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }
    void setEventListener(EventListener listener) { listener_ = std::move(listener); }

    // Advances every track by dt times the time scale; events passed on the way reach the
    // listener afterwards, in track and time order.
    void update(float dt);

    std::vector<SkeletonBonePose> computeBonePoses() const;
    // Each slot's alpha, 0 to 1: its timeline's value where one runs (replacing the setup
    // colour's alpha), else the setup alpha.
    std::vector<float> computeSlotAlphas() const;
    const SkeletonData& getData() const { return *data_; }

private:
    struct Track {
        const SkeletonAnimation* animation = nullptr;
        bool loop = false;
        float time = 0;
        bool started = false;
    };
    struct PendingEvent {
        int track;
        const SkeletonEvent* event;
    };

    void advance(int number, Track& track, float delta, std::vector<PendingEvent>& passed) const;
    static void collect(int number, const Track& track, float from, float to, bool fromIncluded,
                        std::vector<PendingEvent>& passed);

    std::shared_ptr<const SkeletonData> data_;
    std::map<int, Track> tracks_;
    float timeScale_ = 1;
    EventListener listener_;
};

} // namespace engine
