/*
 * Shows a plain coloured background with a logo skeleton and then leads on to the next scene. One
 * action sequence carries the timing: wait 0.5 s, start the animation, wait 3.1 s, fade for 0.5 s
 * and call finish(), about 4.1 s in all. Events from the skeleton are turned into sounds
 * meanwhile. finish() chooses the tutorial or the menu from a stored flag and may put further
 * screens on top.
 */
#include "App/Loading.h"

#include "App/MenuLayer.h"
#include "Classic/Tutorial.h"
#include "Community/LevelCreatorPlayLevel.h"
#include "Shell/SoundDirector.h"
#include "Space/SpaceDirector.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/SkeletonNode.h"
#include "engine/Sprite.h"

#include <cstdlib>

namespace {

constexpr engine::Color3B BACKGROUND_COLOR{60, 109, 213};
constexpr const char* SKELETON_FILE = "spine/loading.json";
constexpr const char* ATLAS_FILE = "spine/loading.atlas";
constexpr const char* ANIMATION = "START";

} // namespace

engine::Scene* Loading::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (Loading* layer = Loading::create()) {
        scene->addChild(layer);
    }
    return scene;
}

Loading* Loading::create() {
    auto* layer = new Loading();
    return engine::autoreleasedOrNull(layer, layer->init());
}

Loading::~Loading() = default;

bool Loading::init() {
    if (!Layer::init()) {
        return false;
    }
    buildBackground();
    buildAnimation();
    return true;
}

void Loading::buildBackground() {
    engine::Size box = getBoundingBox().size;
    background_ = engine::Sprite::create();
    // The sprite has no picture, so the texture rect gives it its size and it becomes a block of
    // colour over the whole layer.
    background_->setTextureRect(engine::Rect(0, 0, box.width, box.height));
    background_->setColor(BACKGROUND_COLOR);
    background_->setPosition(box.width / 2, box.height / 2);
    addChild(background_);
}

void Loading::buildAnimation() {
    engine::Size box = getBoundingBox().size;
    auto metrics = SpaceDirector::getInstance();
    // On a layer 1180 wide this gives 1180 * 0.25 / 1180 = 0.25, a logo 295 wide. On 4:3 screens
    // the aspect ratio is multiplied in as well.
    float scale = box.width * 0.25f / SKELETON_WIDTH * scaleFactor_;
    if (metrics->isAspectRatio4to3()) {
        scale *= metrics->getAspectRatio();
    }
    // The logo shows nothing before its animation starts: its picture need not hold up the
    // first frame.
    animation_ = engine::SkeletonNode::create(SKELETON_FILE, ATLAS_FILE, scale,
                                              engine::SkeletonNode::PageLoading::InBackground);
    engine::Node* animated = animation_;
    if (animation_ != nullptr) {
        animation_->setEventListener([this](int track, const engine::SkeletonEvent& event) {
            onAnimationEvent(track, event);
        });
        animation_->setTimeScale(1);
        animation_->setPosition(box.width / 2, box.height / 2);
        addChild(animation_);
    } else {
        // Without the logo the screen still leads on after the same time.
        animated = background_;
    }
    // The fade acts on the node that carries the sequence: the logo alone or, when there is none,
    // the background.
    animated->runAction(engine::Sequence::create(
        {engine::Delay::create(START_DELAY), engine::CallFunction::create([this] {
             if (animation_ != nullptr) {
                 animation_->setAnimation(0, ANIMATION, false);
             }
         }),
         engine::Delay::create(ANIMATION_TIME), engine::FadeTo::create(FADE_TIME, 0),
         engine::CallFunction::create([this] { finish(); })}));
}

int Loading::soundForEvent(const std::string& name) {
    // atoi gives 0 for a name that does not start with a number, which falls to the default and
    // stays silent.
    switch (std::atoi(name.c_str())) {
    case 1:
    case 2:
        return SOUND_ROTATE;
    case 3:
        return SOUND_LOGO;
    default:
        return 0;
    }
}

void Loading::onAnimationEvent(int track, const engine::SkeletonEvent& event) {
    engine::log("%d event: %s, %d, %f, %s", track, event.name.c_str(), event.intValue,
                event.floatValue, event.stringValue.c_str());
    int sound = soundForEvent(event.name);
    if (sound != 0) {
        SoundDirector::getInstance()->playSound(static_cast<gSound>(sound));
    }
}

// Static, so it can be set before a Loading layer exists.
bool Loading::opensTimeChallenge_ = false;

void Loading::finish() {
    bool tutorialDone = engine::SettingsStore::getInstance().getBoolForKey("tutorialDone", false);
    // Lives until the function returns, so it spans the scene replacement and the pushes after it.
    engine::Director::ChangeGroup oneChange;
    engine::Director::getInstance().replaceScene(tutorialDone ? MenuLayer::createScene()
                                                              : Tutorial::createScene());
    SoundDirector::getInstance()->refreshBgMusic();
    LevelCreatorPlayLevel::openAppLinkLevelIfPending();
    // Pushed last, so that it lies over the scene set above.
    if (opensTimeChallenge_) {
        LevelCreatorPlayLevel::pushInNewScene(LevelCreatorPlayLevel::createTimeChallengeLevels());
    }
}
