/*
 * Fills and serves a map of frames by name. Loading resolves the list's path, parses its text,
 * fetches the one texture it names, then converts each frame from pixels to points and stores it.
 * The failure exits come before the first store, so a failed load leaves the map as it was.
 */
#include "engine/SpriteFrameCache.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteSheetFrameList.h"
#include "engine/TextureCache.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::getInstance() {
    // Never deleted, so the frames it holds are not released during static destruction at exit.
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return *cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) {
    FileUtils& files = FileUtils::getInstance();
    const std::string plistPath = files.fullPathForFilename(plistFile);
    const std::optional<SpriteSheetFrameList> list =
        plistPath.empty() ? std::nullopt
                          : SpriteSheetFrameList::parse(files.getStringFromFile(plistPath));
    if (!list || list->textureFileName.empty()) {
        logAt(LogLevel::Error, "cannot read the sprite sheet frame list %s", plistFile.c_str());
        return false;
    }
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the folder is empty;
    // "ui/a.plist" gives "ui/".
    const std::string folder = plistPath.substr(0, plistPath.find_last_of('/') + 1);
    Texture* texture = TextureCache::getInstance().addImage(folder + list->textureFileName);
    if (texture == nullptr) {
        return false;
    }
    const float scale = Director::getInstance().getContentScaleFactor();
    for (const SheetFrame& frame : list->frames) {
        // At a scale of 2, a frame 100 pixels wide becomes 50 points; the scale is a float, so odd
        // sizes keep their half.
        const Rect rect(frame.x / scale, frame.y / scale, frame.width / scale,
                        frame.height / scale);
        const Vec2 offset(frame.offsetX / scale, frame.offsetY / scale);
        const Size original(frame.sourceWidth / scale, frame.sourceHeight / scale);
        addSpriteFrame(SpriteFrame::create(texture, rect, frame.rotated, offset, original),
                       frame.name);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    frames_.put(name, frame);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    return frames_.get(name);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}

void SpriteFrameCache::removeAllSpriteFrames() {
    frames_.clear();
}

} // namespace engine
