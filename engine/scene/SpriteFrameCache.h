#pragma once

#include "engine/RetainedMap.h"

#include <string>

namespace engine {

class SpriteFrame;

// Sprite frames by name ("1_1.png"). Main thread only.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Adds every frame of a sprite sheet's frame list (a plist, through the file search
    // paths) on the picture it names beside it; frames in points are its pixels divided by
    // the content scale factor. False (logged) when the list or picture cannot be read.
    bool addSpriteFramesWithFile(const std::string& plistFile);
    // Replaces a frame of the same name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeAllSpriteFrames();
    size_t size() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;

    RetainedMap<SpriteFrame> frames_;
};

} // namespace engine
