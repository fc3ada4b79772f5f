/*
 * Builds skeleton data from JSON and samples its timelines. Parsing goes from bones to slots to
 * animations, because each stage turns names into indices of what was read before. Errors in bones
 * or slots reject the whole skeleton, whereas animations are read leniently: unknown names are
 * skipped and absent values get defaults. Keys and events are sorted by time here, and sampling
 * and event playback rely on that order.
 */
#include "engine/SkeletonData.h"

#include "engine/JsonParse.h"
#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <rapidjson/document.h>

namespace engine {

namespace {

using Json = rapidjson::Value;

// Needs a JSON object, as FindMember may not be used on other values; callers check that first. An
// absent, non-numeric or non-finite value gives the fallback.
float numberOr(const Json& object, const char* key, float fallback) {
    const auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsNumber()) {
        return fallback;
    }
    const double value = member->value.GetDouble();
    return std::isfinite(value) ? static_cast<float>(value) : fallback;
}

std::string stringOr(const Json& object, const char* key, const std::string& fallback) {
    const auto member = object.FindMember(key);
    return member != object.MemberEnd() && member->value.IsString() ? member->value.GetString()
                                                                    : fallback;
}

// Accepts a value of any kind and gives null unless it is an object with a member of exactly this
// type. That lets the timeline readers pass member values without checking them.
const Json* memberOfType(const Json& object, const char* key, rapidjson::Type type) {
    if (!object.IsObject()) {
        return nullptr;
    }
    const auto member = object.FindMember(key);
    if (member == object.MemberEnd() || member->value.GetType() != type) {
        return nullptr;
    }
    return &member->value;
}

// Any other name, a misspelt one included, gives Linear.
SkeletonCurve curveNamed(const std::string& name) {
    if (name == "in") {
        return SkeletonCurve::In;
    }
    if (name == "out") {
        return SkeletonCurve::Out;
    }
    if (name == "inout") {
        return SkeletonCurve::InOut;
    }
    if (name == "stepped") {
        return SkeletonCurve::Stepped;
    }
    return SkeletonCurve::Linear;
}

// Maps progress from 0 to 1 along the curve. At 0.25, In gives 0.0625, Out 0.4375, InOut 0.125 and
// Linear 0.25.
float eased(SkeletonCurve curve, float progress) {
    switch (curve) {
    case SkeletonCurve::In:
        return progress * progress;
    case SkeletonCurve::Out:
        return 1 - (1 - progress) * (1 - progress);
    case SkeletonCurve::InOut:
        return progress < 0.5f ? 2 * progress * progress : 1 - 2 * (1 - progress) * (1 - progress);
    case SkeletonCurve::Stepped:
        // Holds the earlier key's values until the next key's time is reached, where sampling
        // moves on to that key.
        return 0;
    case SkeletonCurve::Linear:
        break;
    }
    return progress;
}

// Keys of a timeline array; `first` and `second` name the values, `fallback` fills absent ones.
SkeletonTimeline readTimeline(const Json* keys, const char* first, const char* second,
                              float fallback) {
    SkeletonTimeline timeline;
    if (keys == nullptr || !keys->IsArray()) {
        return timeline;
    }
    for (const Json& entry : keys->GetArray()) {
        if (!entry.IsObject()) {
            continue;
        }
        SkeletonKey key;
        // Negative times are moved to 0.
        key.time = std::max(0.0f, numberOr(entry, "time", 0));
        key.values[0] = numberOr(entry, first, fallback);
        key.values[1] = second != nullptr ? numberOr(entry, second, fallback) : 0;
        key.curve = curveNamed(stringOr(entry, "curve", "linear"));
        timeline.keys.push_back(key);
    }
    // sample searches by time and needs ascending keys. The stable sort keeps keys of equal time
    // in file order, so the result doesn't depend on the sort.
    std::stable_sort(timeline.keys.begin(), timeline.keys.end(),
                     [](const SkeletonKey& a, const SkeletonKey& b) { return a.time < b.time; });
    return timeline;
}

// Requires at least one bone. A bone's index in the list is its identity everywhere else, so the
// order of the file is kept.
bool readBones(const Json& root, SkeletonData& data) {
    const Json* bones = memberOfType(root, "bones", rapidjson::kArrayType);
    if (bones == nullptr || bones->Empty()) {
        logAt(LogLevel::Error, "skeleton without bones");
        return false;
    }
    for (const Json& entry : bones->GetArray()) {
        SkeletonBone bone;
        bone.name = entry.IsObject() ? stringOr(entry, "name", "") : "";
        // An entry that isn't an object ends up with an empty name and is rejected here, before
        // the reads below that need an object.
        if (bone.name.empty() || data.findBone(bone.name) >= 0) {
            logAt(LogLevel::Error, "skeleton bone without a unique name");
            return false;
        }
        const std::string parent = stringOr(entry, "parent", "");
        // The search covers just the bones read so far, so a parent must be listed before its
        // children. Every parent index is thus lower than the child's, which rules out cycles; -1
        // marks a root.
        bone.parent = parent.empty() ? -1 : data.findBone(parent);
        if (!parent.empty() && bone.parent < 0) {
            logAt(LogLevel::Error, "skeleton bone %s names an unknown parent", bone.name.c_str());
            return false;
        }
        bone.x = numberOr(entry, "x", 0);
        bone.y = numberOr(entry, "y", 0);
        bone.rotation = numberOr(entry, "rotation", 0);
        bone.scaleX = numberOr(entry, "scaleX", 1);
        bone.scaleY = numberOr(entry, "scaleY", 1);
        data.bones.push_back(bone);
    }
    return true;
}

// Channels that are absent or not numbers stay 255, so a slot without a colour is opaque white.
// Extra entries are ignored.
std::array<uint8_t, 4> readColor(const Json& slot) {
    std::array<uint8_t, 4> color{255, 255, 255, 255};
    const Json* channels = memberOfType(slot, "color", rapidjson::kArrayType);
    if (channels == nullptr) {
        return color;
    }
    for (rapidjson::SizeType i = 0; i < std::min<rapidjson::SizeType>(4, channels->Size()); ++i) {
        const Json& channel = (*channels)[i];
        if (channel.IsNumber()) {
            // Clamped before the cast, since converting an out-of-range double to uint8_t is
            // undefined. Fractions are cut off: 127.9 becomes 127.
            color[i] = static_cast<uint8_t>(std::clamp(channel.GetDouble(), 0.0, 255.0));
        }
    }
    return color;
}

// A skeleton may do without slots, but a slot that is present must have a name and a known bone.
bool readSlots(const Json& root, SkeletonData& data) {
    const Json* slots = memberOfType(root, "slots", rapidjson::kArrayType);
    if (slots == nullptr) {
        return true;
    }
    for (const Json& entry : slots->GetArray()) {
        SkeletonSlot slot;
        slot.name = entry.IsObject() ? stringOr(entry, "name", "") : "";
        // A non-object entry looks up the empty name, which no bone can have, and so fails the
        // check below.
        slot.bone = data.findBone(entry.IsObject() ? stringOr(entry, "bone", "") : "");
        if (slot.name.empty() || slot.bone < 0) {
            logAt(LogLevel::Error, "skeleton slot %s without a known bone", slot.name.c_str());
            return false;
        }
        slot.attachment = stringOr(entry, "attachment", "");
        slot.color = readColor(entry);
        data.slots.push_back(slot);
    }
    return true;
}

void readBoneTimelines(const Json& animation, const SkeletonData& data, SkeletonAnimation& result) {
    const Json* bones = memberOfType(animation, "bones", rapidjson::kObjectType);
    if (bones == nullptr) {
        return;
    }
    for (const auto& member : bones->GetObject()) {
        const int bone = data.findBone(member.name.GetString());
        // Only valid indices get stored, which matters because SkeletonAnimator indexes its pose
        // list with them unchecked. Slot timelines follow the same rule.
        if (bone < 0) {
            logAt(LogLevel::Warning, "animation %s moves unknown bone %s", result.name.c_str(),
                  member.name.GetString());
            continue;
        }
        SkeletonBoneTimelines timelines;
        timelines.bone = bone;
        // The fallbacks are neutral for how the animator applies them: offsets and angles are
        // added, so 0, and scales are multiplied, so 1. A scale key with just "x": 2 leaves the
        // height as set up.
        timelines.translate = readTimeline(
            memberOfType(member.value, "translate", rapidjson::kArrayType), "x", "y", 0);
        timelines.rotate = readTimeline(memberOfType(member.value, "rotate", rapidjson::kArrayType),
                                        "angle", nullptr, 0);
        timelines.scale =
            readTimeline(memberOfType(member.value, "scale", rapidjson::kArrayType), "x", "y", 1);
        result.bones.push_back(std::move(timelines));
    }
}

void readSlotTimelines(const Json& animation, const SkeletonData& data, SkeletonAnimation& result) {
    const Json* slots = memberOfType(animation, "slots", rapidjson::kObjectType);
    if (slots == nullptr) {
        return;
    }
    for (const auto& member : slots->GetObject()) {
        const int slot = data.findSlot(member.name.GetString());
        if (slot < 0) {
            logAt(LogLevel::Warning, "animation %s fades unknown slot %s", result.name.c_str(),
                  member.name.GetString());
            continue;
        }
        SkeletonSlotTimelines timelines;
        timelines.slot = slot;
        // Alpha replaces the setup alpha instead of scaling it, so a key without a value means
        // fully opaque.
        timelines.alpha = readTimeline(memberOfType(member.value, "alpha", rapidjson::kArrayType),
                                       "value", nullptr, 1);
        result.slots.push_back(std::move(timelines));
    }
}

void readEvents(const Json& animation, SkeletonAnimation& result) {
    const Json* events = memberOfType(animation, "events", rapidjson::kArrayType);
    if (events == nullptr) {
        return;
    }
    for (const Json& entry : events->GetArray()) {
        if (!entry.IsObject()) {
            continue;
        }
        SkeletonEvent event;
        event.time = std::max(0.0f, numberOr(entry, "time", 0));
        event.name = stringOr(entry, "name", "");
        // The limits lie inside the range of a 32-bit int, so the cast can't overflow. The number
        // passes through a float, so whole numbers above 16777216 may be rounded: 16777217 arrives
        // as 16777216.
        event.intValue = static_cast<int>(std::clamp(numberOr(entry, "int", 0), -2.0e9f, 2.0e9f));
        event.floatValue = numberOr(entry, "float", 0);
        event.stringValue = stringOr(entry, "string", "");
        result.events.push_back(event);
    }
    // The animator collects events in list order, so this sort is what makes them reach the
    // listener in time order; events at the same time keep file order.
    std::stable_sort(
        result.events.begin(), result.events.end(),
        [](const SkeletonEvent& a, const SkeletonEvent& b) { return a.time < b.time; });
}

void readAnimations(const Json& root, SkeletonData& data) {
    const Json* animations = memberOfType(root, "animations", rapidjson::kObjectType);
    if (animations == nullptr) {
        return;
    }
    for (const auto& member : animations->GetObject()) {
        if (!member.value.IsObject()) {
            continue;
        }
        SkeletonAnimation animation;
        animation.name = member.name.GetString();
        // Not worked out from the keys. Without a duration it is 0, so even a looping track stays
        // at time 0, and events timed after the duration are never reached.
        animation.duration = std::max(0.0f, numberOr(member.value, "duration", 0));
        readBoneTimelines(member.value, data, animation);
        readSlotTimelines(member.value, data, animation);
        readEvents(member.value, animation);
        data.animations.push_back(std::move(animation));
    }
}

} // namespace

// Times before the first key or after the last take that key's values, so nothing is extrapolated.
// With linear keys of value 0 at time 1 and 10 at time 3, time 2 gives 5; with Out on the first
// key it gives 7.5.
std::array<float, 2> SkeletonTimeline::sample(float time) const {
    if (keys.empty()) {
        return {0, 0};
    }
    if (time <= keys.front().time) {
        return keys.front().values;
    }
    // Finds the first key later than `time`. The check above has ruled out the front key, so there
    // is always a key before it. Where later keys share a time, the last of them becomes `before`.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time,
                         [](float at, const SkeletonKey& key) { return at < key.time; });
    if (next == keys.end()) {
        return keys.back().values;
    }
    const SkeletonKey& before = *(next - 1);
    const float span = next->time - before.time;
    // The curve of the earlier key shapes the stretch up to the next one, so the last key's curve
    // has no effect.
    const float progress = eased(before.curve, span > 0 ? (time - before.time) / span : 1);
    return {before.values[0] + (next->values[0] - before.values[0]) * progress,
            before.values[1] + (next->values[1] - before.values[1]) * progress};
}

std::unique_ptr<SkeletonData> SkeletonData::parse(const std::string& json) {
    rapidjson::Document document;
    if (parseJson(document, json).IsError() || !document.IsObject()) {
        logAt(LogLevel::Error, "skeleton file is not a JSON object");
        return nullptr;
    }
    auto data = std::make_unique<SkeletonData>();
    data->width = numberOr(document, "width", 0);
    data->height = numberOr(document, "height", 0);
    // Bones must be read first, as slots look up their bone by name.
    if (!readBones(document, *data) || !readSlots(document, *data)) {
        return nullptr;
    }
    readAnimations(document, *data);
    return data;
}

// The pointer leads into the animations vector, and SkeletonAnimator keeps it in its tracks, so
// that vector must not change while a track plays. With repeated names the first one is found.
const SkeletonAnimation* SkeletonData::findAnimation(const std::string& name) const {
    for (const SkeletonAnimation& animation : animations) {
        if (animation.name == name) {
            return &animation;
        }
    }
    return nullptr;
}

// Gives the index, or -1 when there is none. The readers also call it while the list is still
// growing, to detect duplicates and resolve parents.
int SkeletonData::findBone(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Slot names aren't checked for duplicates when read, so a repeated name leads to the first slot.
int SkeletonData::findSlot(const std::string& name) const {
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace engine
