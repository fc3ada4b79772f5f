#pragma once

#include "engine/Layer.h"

#include <string>

namespace engine {
class Scene;
class SkeletonNode;
class Sprite;
struct SkeletonEvent;
} // namespace engine

// The start-up screen: the animated logo on the game's blue, then the tutorial on a first
// start or the main menu afterwards, with the background music started.
class Loading : public engine::Layer {
public:
    static constexpr float START_DELAY = 0.5f;
    static constexpr float ANIMATION_TIME = 3.1f;
    static constexpr float FADE_TIME = 0.5f;
    // Design width of the logo skeleton, which fills a quarter of the screen's width.
    static constexpr float SKELETON_WIDTH = 1180;

    static engine::Scene* createScene();
    static Loading* create();
    ~Loading() override;
    bool init() override;

    float getScaleFactor() const { return scaleFactor_; }
    engine::Sprite* getBackground() const { return background_; }
    engine::SkeletonNode* getAnimation() const { return animation_; }

    // After the start-up the time challenge opens over the first screen (the desktop's
    // way in: nothing in the game opens it).
    static void setOpensTimeChallenge(bool opens) { opensTimeChallenge_ = opens; }
    static bool getOpensTimeChallenge() { return opensTimeChallenge_; }

    // Sound for a logo event: SOUND_ROTATE for "1" and "2", SOUND_LOGO for "3", 0 for none.
    static int soundForEvent(const std::string& name);

protected:
    Loading() = default;

private:
    void buildBackground();
    void buildAnimation();
    void onAnimationEvent(int track, const engine::SkeletonEvent& event);
    void finish();

    float scaleFactor_ = 1.0f;
    engine::Sprite* background_ = nullptr;
    engine::SkeletonNode* animation_ = nullptr;
    static bool opensTimeChallenge_;
};
