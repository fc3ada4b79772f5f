/*
 * Builds batch nodes from a cached sheet's texture, reading the frame list on a miss.
 */
#include "Space/SPSheetBatch.h"

#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"

engine::SpriteBatchNode* SPSheetBatch::create(const std::string& frameList,
                                              const std::string& frameName) {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    engine::SpriteFrame* frame = frames.getSpriteFrameByName(frameName);
    // The frame is looked up again after loading, since a list that loads may still lack this
    // name.
    if (frame == nullptr && frames.addSpriteFramesWithFile(frameList)) {
        frame = frames.getSpriteFrameByName(frameName);
    }
    return frame != nullptr ? engine::SpriteBatchNode::createWithTexture(frame->getTexture())
                            : nullptr;
}
