#pragma once

#include "engine/Node.h"
#include "engine/SkeletonAnimator.h"
#include "engine/SkeletonAtlas.h"

#include <memory>
#include <string>

namespace engine {

class Texture;

// A skeleton animation drawn from its atlas. Skeleton units times the scale are points;
// the content size is the skeleton's design size at that scale with the root bone at its
// centre, and the node is anchored at its centre. Animations advance every frame while
// the node runs. The node's colour and opacity tint every slot.
class SkeletonNode : public Node {
public:
    // How the atlas picture loads: before create returns, or in the background (a node that
    // shows nothing in its first frames need not hold up the screen it opens).
    enum class PageLoading { Now, InBackground };

    // Null (logged) when a file is missing or malformed or the atlas picture cannot load
    // (in the background: is missing). A picture still loading when a slot is to show loads
    // at once.
    static SkeletonNode* create(const std::string& skeletonFile, const std::string& atlasFile,
                                float scale = 1, PageLoading loading = PageLoading::Now);
    ~SkeletonNode() override;

    bool setAnimation(int track, const std::string& name, bool loop);
    void clearTrack(int track);
    void setEventListener(SkeletonAnimator::EventListener listener);
    void setTimeScale(float scale) { animator_->setTimeScale(scale); }
    float getTimeScale() const { return animator_->getTimeScale(); }
    float getSkeletonScale() const { return scale_; }
    SkeletonAnimator& getAnimator() { return *animator_; }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, Color4B displayed) override;

protected:
    SkeletonNode() = default;

private:
    bool initWithFiles(const std::string& skeletonFile, const std::string& atlasFile, float scale,
                       PageLoading loading);
    bool loadPage(const std::string& path, PageLoading loading);
    bool hasPage();
    std::vector<AffineTransform> boneTransforms() const;

    std::unique_ptr<SkeletonAnimator> animator_;
    SkeletonAtlas atlas_;
    Texture* page_ = nullptr;
    // The picture loading in the background.
    std::string pagePath_;
    // Tells a background load whether the node is still there.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    float scale_ = 1;
};

} // namespace engine
