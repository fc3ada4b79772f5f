#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// How a timeline moves from one key to the next.
enum class SkeletonCurve { Linear, In, Out, InOut, Stepped };

// A key of a timeline: one or two values (x and y, an angle, an alpha) at a time.
struct SkeletonKey {
    float time = 0;
    std::array<float, 2> values{0, 0};
    SkeletonCurve curve = SkeletonCurve::Linear;
};

// Keys sorted by time. Before the first key the first holds, after the last the last.
struct SkeletonTimeline {
    std::vector<SkeletonKey> keys;

    bool empty() const { return keys.empty(); }
    std::array<float, 2> sample(float time) const;
};

struct SkeletonBone {
    std::string name;
    int parent = -1; // index of an earlier bone, -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SkeletonSlot {
    std::string name;
    int bone = 0;
    std::string attachment; // an atlas region; empty draws nothing
    std::array<uint8_t, 4> color{255, 255, 255, 255};
};

struct SkeletonBoneTimelines {
    int bone = 0;
    SkeletonTimeline translate, rotate, scale;
};

struct SkeletonSlotTimelines {
    int slot = 0;
    SkeletonTimeline alpha;
};

struct SkeletonEvent {
    float time = 0;
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct SkeletonAnimation {
    std::string name;
    float duration = 0;
    std::vector<SkeletonBoneTimelines> bones;
    std::vector<SkeletonSlotTimelines> slots;
    std::vector<SkeletonEvent> events; // sorted by time
};

// A skeleton file (JSON): bones, slots in drawing order, named animations. Units are
// skeleton units, y up, rotations counter-clockwise in degrees.
struct SkeletonData {
    float width = 0;
    float height = 0;
    std::vector<SkeletonBone> bones;
    std::vector<SkeletonSlot> slots;
    std::vector<SkeletonAnimation> animations;

    // Null (with a log line) when the text is not a usable skeleton.
    static std::unique_ptr<SkeletonData> parse(const std::string& json);
    const SkeletonAnimation* findAnimation(const std::string& name) const;
    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
};

} // namespace engine
