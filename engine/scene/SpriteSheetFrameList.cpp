/*
 * Turns a property list's text into frame records. parse walks the "frames" dictionary and hands
 * each entry to readFrame, which pulls its numbers out of brace-and-comma texts through numbersOf
 * and numbersIn. Those two return an empty vector for absent or malformed numbers, and readFrame
 * decides which fields may fall back to a default and which cost the frame.
 */
#include "engine/SpriteSheetFrameList.h"

#include "engine/Log.h"
#include "engine/PropertyList.h"

#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// Larger than any sheet picture; a frame reaching beyond it is broken (and would not fit an
// int).
constexpr float LARGEST_COORDINATE = 1 << 24;

// An empty vector passes, so an absent sourceSize does not reject the frame.
bool inRange(const std::vector<float>& numbers) {
    for (float number : numbers) {
        if (std::fabs(number) > LARGEST_COORDINATE) {
            return false;
        }
    }
    return true;
}

// The numbers of a "{{1,2},{3,4}}" style text, in order; empty when one is not a number.
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> numbers;
    const char* cursor = text.c_str();
    while (*cursor != '\0') {
        // Punctuation is skipped without checking its nesting: "{{1,2},{3,4}}" and "1 2 3 4" both
        // give 1, 2, 3, 4.
        if (*cursor == '{' || *cursor == '}' || *cursor == ',' || *cursor == ' ') {
            ++cursor;
            continue;
        }
        char* end = nullptr;
        const float number = std::strtof(cursor, &end);
        // strtof leaves end at cursor when no number starts there, and returning then prevents an
        // endless loop. It also accepts "inf" and "nan", hence the finite check.
        if (end == cursor || !std::isfinite(number)) {
            return {};
        }
        numbers.push_back(number);
        cursor = end;
    }
    return numbers;
}

std::vector<float> numbersOf(const PropertyList& frame, const char* key, size_t count) {
    const PropertyList* member = frame.find(key);
    if (member == nullptr) {
        return {};
    }
    std::vector<float> numbers = numbersIn(member->getText());
    return numbers.size() == count ? numbers : std::vector<float>{};
}

std::optional<SheetFrame> readFrame(const std::string& name, const PropertyList& entry) {
    const std::vector<float> rect = numbersOf(entry, "frame", 4);
    const std::vector<float> source = numbersOf(entry, "sourceSize", 2);
    // The range check must precede the casts below, since converting a float too large for an int
    // is undefined.
    if (rect.empty() || rect[0] < 0 || rect[1] < 0 || rect[2] <= 0 || rect[3] <= 0 ||
        !inRange(rect) || !inRange(source)) {
        logAt(LogLevel::Warning, "sprite sheet frame %s has no usable \"frame\"", name.c_str());
        return std::nullopt;
    }
    SheetFrame frame;
    frame.name = name;
    frame.x = static_cast<int>(rect[0]);
    frame.y = static_cast<int>(rect[1]);
    frame.width = static_cast<int>(rect[2]);
    frame.height = static_cast<int>(rect[3]);
    const PropertyList* rotated = entry.find("rotated");
    frame.rotated = rotated != nullptr && rotated->asBool();
    const std::vector<float> offset = numbersOf(entry, "offset", 2);
    if (!offset.empty()) {
        frame.offsetX = offset[0];
        frame.offsetY = offset[1];
    }
    // A sourceSize that is absent or does not hold exactly two numbers means an untrimmed frame of
    // its own size.
    frame.sourceWidth = source.empty() ? frame.width : static_cast<int>(source[0]);
    frame.sourceHeight = source.empty() ? frame.height : static_cast<int>(source[1]);
    return frame;
}

} // namespace

std::optional<SpriteSheetFrameList> SpriteSheetFrameList::parse(const std::string& xml) {
    const std::optional<PropertyList> root = PropertyList::parse(xml);
    const PropertyList* frames = root ? root->find("frames") : nullptr;
    if (frames == nullptr || !frames->isDictionary()) {
        logAt(LogLevel::Error, "sprite sheet frame list without a \"frames\" dictionary");
        return std::nullopt;
    }
    SpriteSheetFrameList list;
    for (const auto& [name, entry] : frames->getMembers()) {
        if (std::optional<SheetFrame> frame = readFrame(name, entry)) {
            list.frames.push_back(std::move(*frame));
        }
    }
    const PropertyList* metadata = root->find("metadata");
    const PropertyList* texture = metadata != nullptr ? metadata->find("textureFileName") : nullptr;
    // A missing name still gives a list, with textureFileName left empty for the caller to judge.
    if (texture != nullptr) {
        list.textureFileName = texture->getText();
    }
    return list;
}

} // namespace engine
