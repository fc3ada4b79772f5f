#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// One frame of a sprite sheet, in the sheet's pixels with the origin at its top-left.
// `width` and `height` are the frame's upright size; a rotated frame is stored turned a
// quarter turn clockwise, so it covers height x width pixels of the sheet.
struct SheetFrame {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool rotated = false;
    // Where the trimmed frame's centre sits from the untrimmed picture's centre (y up).
    float offsetX = 0;
    float offsetY = 0;
    int sourceWidth = 0;
    int sourceHeight = 0;
};

// The frame list of a sprite sheet: an XML property list with a "frames" dictionary whose
// members hold "frame" ("{{x,y},{w,h}}"), "offset" ("{x,y}"), "rotated" and
// "sourceSize" ("{w,h}"), and a "metadata" dictionary naming the "textureFileName".
struct SpriteSheetFrameList {
    std::string textureFileName;
    std::vector<SheetFrame> frames;

    // Null (with a log line) for malformed text; frames with broken fields are skipped.
    static std::optional<SpriteSheetFrameList> parse(const std::string& xml);
};

} // namespace engine
