/*
 * Keeps sprite frames by name and holds one reference for each entry. Adding retains, replacing
 * and removing release. A lookup returns the bare pointer, so a caller that needs the frame beyond
 * its removal must retain it.
 */
#include "engine/SpriteFrameCache.h"

#include "engine/SpriteFrame.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return *cache;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame == nullptr) {
        return;
    }
    // Retaining comes before releasing the old entry, so adding the same frame under its name
    // again cannot destroy it.
    frame->retain();
    auto [slot, inserted] = frames_.try_emplace(name, frame);
    if (!inserted) {
        slot->second->release();
        slot->second = frame;
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto found = frames_.find(name);
    if (found != frames_.end()) {
        found->second->release();
        frames_.erase(found);
    }
}

void SpriteFrameCache::removeAllSpriteFrames() {
    for (auto& [name, frame] : frames_) {
        frame->release();
    }
    frames_.clear();
}

} // namespace engine
