/*
 * Builds a node from a skeleton and its atlas, then draws it as one textured quad per visible
 * slot. Loading checks both files, obtains the page texture and only then creates the animator
 * that the other methods forward to, so they need a node whose initialisation succeeded. Each
 * frame update moves the animator on; draw asks it for poses and alphas, turns the poses into
 * matrices and looks up each slot's region. The page may arrive from a background load or be
 * fetched by the first slot that needs it, and the node holds one reference to it either way.
 */
#include "engine/SkeletonNode.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/QuadDrawing.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

// Keeps the final slash so a file name can be appended directly: "ui/hero.atlas" gives "ui/",
// while "hero.atlas" gives an empty string.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

Color4B slotColor(const SkeletonSlot& slot, float alpha, Color4B displayed) {
    // Adding 0.5 rounds to the nearest byte, so 0.5 becomes 128. The cast needs an alpha between 0
    // and 1, as a value outside the byte's range has no defined result.
    const auto alphaByte = static_cast<uint8_t>(alpha * 255 + 0.5f);
    return {multiplyChannel(slot.color[0], displayed.r),
            multiplyChannel(slot.color[1], displayed.g),
            multiplyChannel(slot.color[2], displayed.b), multiplyChannel(displayed.a, alphaByte)};
}

} // namespace

SkeletonNode* SkeletonNode::create(const std::string& skeletonFile, const std::string& atlasFile,
                                   float scale, PageLoading loading) {
    auto* node = new SkeletonNode();
    return autoreleasedOrNull(node, node->initWithFiles(skeletonFile, atlasFile, scale, loading));
}

SkeletonNode::~SkeletonNode() {
    if (page_ != nullptr) {
        page_->release();
    }
}

bool SkeletonNode::initWithFiles(const std::string& skeletonFile, const std::string& atlasFile,
                                 float scale, PageLoading loading) {
    if (!Node::init()) {
        return false;
    }
    FileUtils& files = FileUtils::getInstance();
    std::shared_ptr<const SkeletonData> data =
        SkeletonData::parse(files.getStringFromFile(skeletonFile));
    const std::string atlasPath = files.fullPathForFilename(atlasFile);
    std::optional<SkeletonAtlas> atlas = SkeletonAtlas::parse(files.getStringFromFile(atlasPath));
    if (data == nullptr || !atlas) {
        logAt(LogLevel::Error, "cannot read skeleton %s with atlas %s", skeletonFile.c_str(),
              atlasFile.c_str());
        return false;
    }
    // The atlas names its page relative to its own folder, hence the prefix taken from the
    // resolved atlas path.
    if (!loadPage(folderOf(atlasPath) + atlas->page, loading)) {
        return false;
    }
    // A missing region is only a warning: draw skips such a slot and the rest of the skeleton
    // still shows.
    for (const SkeletonSlot& slot : data->slots) {
        if (!slot.attachment.empty() && atlas->findRegion(slot.attachment) == nullptr) {
            logAt(LogLevel::Warning, "skeleton slot %s shows %s, which the atlas lacks",
                  slot.name.c_str(), slot.attachment.c_str());
        }
    }
    // The move empties the local atlas, so it must follow the page lookup and the region check
    // above.
    atlas_ = std::move(*atlas);
    animator_ = std::make_unique<SkeletonAnimator>(data);
    scale_ = scale;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Size(data->width * scale, data->height * scale));
    scheduleUpdate();
    return true;
}

bool SkeletonNode::loadPage(const std::string& path, PageLoading loading) {
    TextureCache& cache = TextureCache::getInstance();
    if (loading == PageLoading::Now) {
        page_ = cache.addImage(path);
        if (page_ != nullptr) {
            page_->retain();
        }
        return page_ != nullptr;
    }
    // A background load reports back after create has returned, so a missing file has to be caught
    // here for create to fail.
    if (FileUtils::getInstance().fullPathForFilename(path).empty()) {
        logAt(LogLevel::Error, "no skeleton atlas picture %s", path.c_str());
        return false;
    }
    pagePath_ = path;
    // The weak pointer expires when the node's members are destroyed. It is tested before page_
    // because `this` may dangle by then. The test for a null page_ matters when hasPage has
    // already loaded the picture: a second retain would never be matched by the destructor's
    // single release.
    cache.addImageAsync(path, [this, alive = std::weak_ptr<bool>(alive_)](Texture* texture) {
        if (!alive.expired() && page_ == nullptr && texture != nullptr) {
            page_ = texture;
            page_->retain();
        }
    });
    return true;
}

// A picture still on its way when something is to show is loaded at once, so that what
// a frame shows never depends on how fast the background was.
bool SkeletonNode::hasPage() {
    if (page_ == nullptr && !pagePath_.empty()) {
        page_ = TextureCache::getInstance().addImage(pagePath_);
        if (page_ != nullptr) {
            page_->retain();
        }
        // Cleared even when the load failed, so a bad picture is tried here once and not again for
        // every slot of every frame. A pending background load can still fill page_ later.
        pagePath_.clear();
    }
    return page_ != nullptr;
}

bool SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    return animator_->setAnimation(track, name, loop);
}

void SkeletonNode::clearTrack(int track) {
    animator_->clearTrack(track);
}

void SkeletonNode::setEventListener(SkeletonAnimator::EventListener listener) {
    animator_->setEventListener(std::move(listener));
}

void SkeletonNode::update(float dt) {
    animator_->update(dt);
}

// Each bone's transform from skeleton units into this node's space.
std::vector<AffineTransform> SkeletonNode::boneTransforms() const {
    const Size& content = getContentSize();
    // The rightmost factor applies first: scale, then move to the centre. With a content size of
    // 200 by 100 and a scale of 0.5, the skeleton point (10, 20) becomes (5, 10) and lands at
    // (105, 60).
    const AffineTransform toNode =
        AffineTransform::translation(content.width / 2, content.height / 2) *
        AffineTransform::scaling(scale_, scale_);
    const std::vector<SkeletonBonePose> poses = animator_->computeBonePoses();
    const std::vector<SkeletonBone>& bones = animator_->getData().bones;
    std::vector<AffineTransform> transforms;
    transforms.reserve(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        const SkeletonBonePose& pose = poses[i];
        // Skeleton rotations turn counter-clockwise.
        const AffineTransform local = AffineTransform::translation(pose.x, pose.y) *
                                      AffineTransform::rotationClockwise(-pose.rotation) *
                                      AffineTransform::scaling(pose.scaleX, pose.scaleY);
        // Parents come earlier in the list, so their transform is already computed when a child
        // asks for it. Roots hang from the node's own transform.
        const AffineTransform& parent = bones[i].parent >= 0 ? transforms[bones[i].parent] : toNode;
        transforms.push_back(parent * local);
    }
    return transforms;
}

void SkeletonNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld, Color4B displayed) {
    if (displayed.a == 0) {
        return;
    }
    const std::vector<AffineTransform> bones = boneTransforms();
    const std::vector<float> alphas = animator_->computeSlotAlphas();
    const std::vector<SkeletonSlot>& slots = animator_->getData().slots;
    // Slots are stored in drawing order, so later ones cover earlier ones.
    for (size_t i = 0; i < slots.size(); ++i) {
        const AtlasRegion* region =
            slots[i].attachment.empty() ? nullptr : atlas_.findRegion(slots[i].attachment);
        const Color4B color = slotColor(slots[i], alphas[i], displayed);
        // hasPage comes last because it may load the picture on the spot; slots without a region
        // or fully transparent must not trigger that.
        if (region == nullptr || color.a == 0 || !hasPage()) {
            continue;
        }
        const float pageWidth = static_cast<float>(page_->getPixelWidth());
        const float pageHeight = static_cast<float>(page_->getPixelHeight());
        const float width = static_cast<float>(region->width);
        const float height = static_cast<float>(region->height);
        // Texture coordinates are fractions of the page: a region at x 64, 32 wide, on a page of
        // 256 pixels spans 0.25 to 0.375.
        const float left = region->x / pageWidth;
        const float right = (region->x + width) / pageWidth;
        const float top = region->y / pageHeight;
        const float bottom = (region->y + height) / pageHeight;
        // The quad is centred on the bone, one region pixel to one skeleton unit. Corners run
        // bottom left, bottom right, top left, top right; v grows downwards in the picture, so the
        // bottom corners take the larger v.
        drawQuad(renderer, nodeToWorld * bones[slots[i].bone],
                 Rect(-width / 2, -height / 2, width, height), page_,
                 {{left, bottom}, {right, bottom}, {left, top}, {right, top}},
                 {color, color, color, color});
    }
}

} // namespace engine
