/*
 * Builds the main menu: a logo, four mode buttons and an exit panel parked below the screen, all
 * on one content layer. init() sets up only the backgrounds; configure() adds the content and
 * plays the intro, at once from createScene() or, for a scene made without intro, when the
 * returning transition ends. The button getters create on first use and share the node afterwards.
 * The exit panel and the mode buttons trade places in exitShow(), and its tagged action tells the
 * input handlers that a slide is running. The star glow follows the top-five request and the
 * stored list of passed levels.
 */
#include "App/MenuLayer.h"

#include "Classic/GameScene.h"
#include "Community/LevelCreatorPlayLevel.h"
#include "Community/NotifyLayer.h"
#include "Core/GameConstants.h"
#include "Core/ProgressKeys.h"
#include "Creator/LevelCreateMenu.h"
#include "Online/DeploymentConfig.h"
#include "Online/FacebookService.h"
#include "Online/Requests/GetTop5PromoHttpModel.h"
#include "Online/Stores/LevelsTopFiveDataModel.h"
#include "Online/UserInfo.h"
#include "Promotion/AODInstance.h"
#include "Shell/AnalitycsManager.h"
#include "Shell/CheckInternetLayer.h"
#include "Shell/CustomTransitionSlideInR.h"
#include "Shell/LumButton.h"
#include "Shell/PlatformManager.h"
#include "Shell/TransitionActionCount.h"
#include "Space/SpaceDirector.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/GradientLayer.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr const char* LOGO_PICTURE = "buttons/Lumora_loop_logo.png";
constexpr const char* GLOW_PICTURE = "buttons/button_top5_starglow.png";
constexpr float GLOW_WIDTH = 1.5f;
constexpr float TRANSITION_SECONDS = lumora::TRANSITION_SECONDS;
constexpr float INTRO_DELAY = 0.5f;
constexpr float INTRO_SECONDS = 0.7f;
constexpr float INTRO_PERIOD = 1.4f;
constexpr float EXIT_PERIOD = 1.2f;
constexpr int THEME = 2;
// A share of the layer's width, just under the 0.4 between the centres of the top pair (0.7 -
// 0.3), which leaves a gap of 0.02 between their labels.
constexpr float LABEL_WIDTH_LIMIT = 0.38f;
// Looked up among a button's own children, so it has to be unique only there.
constexpr int MODE_LABEL_TAG = 1;
constexpr int GRADIENT_THEME = -1;
constexpr int GLOW_ACTION_TAG = 2;
constexpr float GLOW_IN_SECONDS = 0.4f;
// The length of a whole pulse: 0.4 s to light up and 1.2 - 0.4 = 0.8 s to fade out.
constexpr float GLOW_PULSE_SECONDS = 1.2f;

// × aspect: widened on 4:3 screens.
float aspectScaled(float value) {
    auto metrics = SpaceDirector::getInstance();
    return metrics->isAspectRatio4to3() ? value * metrics->getAspectRatio() : value;
}

float scaledFont(float size) {
    return SpaceDirector::getInstance()->getScaledFontSize(size);
}

// Earlier actions are stopped first, or a fade still running would go on changing the opacity
// against the new one.
void fadeInFrom0(Node* node, float seconds, uint8_t opacity) {
    node->stopAllActions();
    node->setOpacity(0);
    node->runAction(FadeTo::create(seconds, opacity));
}

} // namespace

Scene* MenuLayer::createScene() {
    Scene* scene = Scene::create();
    MenuLayer* menu = MenuLayer::create();
    if (scene == nullptr || menu == nullptr) {
        return nullptr;
    }
    scene->addChild(menu, 0, MENU_TAG);
    menu->configure();
    AODInstance* promotion = AODInstance::getInstance();
    promotion->setServerAddress(
        DeploymentConfig::getInstance().get(DeploymentConfig::PROMOTION_SERVER));
    // The promotion instance is shared, so a new menu scene has to make itself the target before
    // it fetches.
    promotion->setTargetScene(scene);
    promotion->fetch(true);
    return scene;
}

// The menu returned here shows only its backgrounds. Its buttons arrive when
// customTransitionDidFinished() sees the end of a transition tagged RETURN_TRANSITION_TAG, so the
// scene has to be brought in by such a transition with this layer as its listener. No promotion is
// fetched on this path.
Scene* MenuLayer::createSceneWihoutIntro() {
    Scene* scene = Scene::create();
    MenuLayer* menu = MenuLayer::create();
    if (scene == nullptr || menu == nullptr) {
        return nullptr;
    }
    menu->setNoIntro(true);
    scene->addChild(menu, 0, MENU_TAG);
    return scene;
}

MenuLayer* MenuLayer::create() {
    auto* menu = new MenuLayer();
    return autoreleasedOrNull(menu, menu->init());
}

bool MenuLayer::init() {
    if (!LumLayer::init()) {
        return false;
    }
    // Above both backgrounds, which are set to order 0 below.
    addChild(getContentLayer(), 100);
    enableBackKey();
    gameplugin::UserInfo::getUserId();
    applyColor(THEME);
    applyGradientColor(GRADIENT_THEME, false, false);
    getBackground()->setLocalZOrder(0);
    getGradientBg()->setLocalZOrder(0);
    // 15 of 255 is about 6 %, so this background is only a faint tint, while the gradient fades in
    // fully.
    fadeInFrom0(getBackground(), 1, 15);
    fadeInFrom0(getGradientBg(), 1, 255);
    return true;
}

Node* MenuLayer::getContentLayer() {
    if (contentLayer_ == nullptr) {
        contentLayer_ = Layer::create();
    }
    return contentLayer_;
}

void MenuLayer::configure() {
    getExitGameLayer();
    addLogo();
    // The callbacks are set here and not in the getters. A getter called earlier, for instance
    // from onTouchBegan(), makes the same button but without an action.
    getClassicButton()->setVoidTouchDownCallback([this] { openClassicMode(); });
    getCLButton()->setVoidTouchDownCallback([] { LevelCreateMenu::push(); });
    getGlobalPuzzleButton()->setVoidTouchDownCallback([this] { openGlobalPuzzles(); });
    getTop5Button()->setVoidTouchDownCallback([this] { openTopFive(); });
    fitLabels();
    // Needs the logo from addLogo() and takes the nodes' present positions as their resting
    // places, so it has to come after they are placed.
    playIntro();
}

void MenuLayer::addLogo() {
    if (logo_ != nullptr) {
        return;
    }
    const Size& size = getContentSize();
    logo_ = Sprite::create(LOGO_PICTURE);
    // An empty sprite stands in for a missing picture: logo_ is then not null for playIntro(), and
    // its zero width skips the division below.
    if (logo_ == nullptr) {
        logo_ = Sprite::create();
    }
    getContentLayer()->addChild(logo_);
    logo_->setPosition(0.5f * size.width, 0.75f * size.height);
    float width = logo_->getContentSize().width;
    if (width > 0) {
        // With a layer 400 wide and a picture 800 wide the scale is 160 / 800 = 0.2, before the
        // widening for 4:3 screens.
        logo_->setScale(aspectScaled(0.4f * size.width) / width);
    }
}

// The button's side and position come ready scaled from the caller; the font size is scaled here,
// for the aspect and then for the device. The label is a child of the button, so it slides along
// with it.
SPButton* MenuLayer::makeModeButton(int tag, float side, Vec2 position, const char* text,
                                    float fontSize, float labelDrop) {
    LumButton* button = LumButton::createAndConfigure(tag, Size(side, side));
    getContentLayer()->addChild(button);
    button->setPosition(position);
    Label* label = Label::create(text, lumora::DISPLAY_FONT, scaledFont(aspectScaled(fontSize)),
                                 Size::ZERO, TextAlignment::Center);
    button->addChild(label, 0, MODE_LABEL_TAG);
    // labelDrop counts in label heights: 0.8 with a label 50 high puts it at y = -40, below the
    // button's origin.
    label->setPosition(button->getContentSprite()->getPositionX(),
                       -(label->getContentSize().height * labelDrop));
    return button;
}

void MenuLayer::fitLabels() {
    std::vector<Node*> labels;
    for (SPButton* button :
         {getClassicButton(), getCLButton(), getGlobalPuzzleButton(), getTop5Button()}) {
        if (Node* label = button->getChildByTag(MODE_LABEL_TAG)) {
            labels.push_back(label);
        }
    }
    // Neighbouring labels stand 0.4 w apart; a wide font would make them run into each other.
    // All four shrink together so that the top pair stays larger than the bottom pair.
    float widest = 0;
    for (Node* label : labels) {
        widest = std::max(widest, label->getContentSize().width);
    }
    // On a layer 400 wide the limit is 152, so a widest label of 190 scales all four by 152 / 190
    // = 0.8.
    float limit = LABEL_WIDTH_LIMIT * getContentSize().width;
    if (widest <= limit) {
        return;
    }
    for (Node* label : labels) {
        // Recovers the labelDrop given to makeModeButton(): y = -40 at height 50 is 0.8. Scaled by
        // 0.5, the label then moves to -(50 * 0.5 * 0.8) = -20 and keeps its distance in its own
        // heights. This holds once per label, because the position of a shrunk label would give
        // too small a drop.
        float drop = -label->getPositionY() / label->getContentSize().height;
        label->setScale(limit / widest);
        label->setPositionY(-(label->getContentSize().height * label->getScale() * drop));
    }
}

SPButton* MenuLayer::getClassicButton() {
    if (classicButton_ == nullptr) {
        const Size& size = getContentSize();
        // On a layer 400 wide the side is 110 and the centre lies at x = 120; the Creative Lounge
        // button mirrors it at x = 280.
        classicButton_ =
            makeModeButton(LUM_TAG_CLASSIC, aspectScaled(0.275f * size.width),
                           Vec2(0.3f * size.width, 0.475f * size.height), "CLASSIC MODE", 40, 0.8f);
    }
    return classicButton_;
}

SPButton* MenuLayer::getCLButton() {
    if (clButton_ == nullptr) {
        const Size& size = getContentSize();
        clButton_ = makeModeButton(LUM_TAG_CREATIVE_LOUNGE, aspectScaled(0.275f * size.width),
                                   Vec2(0.7f * size.width, 0.475f * size.height), "CREATIVE LOUNGE",
                                   40, 0.8f);
    }
    return clButton_;
}

SPButton* MenuLayer::getGlobalPuzzleButton() {
    if (globalPuzzleButton_ == nullptr) {
        const Size& size = getContentSize();
        // The lower pair is 65 % of the upper one: 0.275 * 0.65 * 400 = 71.5 on a layer 400 wide,
        // against 110.
        globalPuzzleButton_ = makeModeButton(
            LUM_TAG_GLOBAL_PUZZLES, aspectScaled(0.275f * 0.65f * size.width),
            Vec2(0.2f * size.width, 0.25f * size.height), "GLOBAL\nPUZZLES", 35, 0.75f);
    }
    return globalPuzzleButton_;
}

SPButton* MenuLayer::getTop5Button() {
    if (top5Button_ == nullptr) {
        const Size& size = getContentSize();
        top5Button_ = makeModeButton(LUM_TAG_TOP_FIVE, aspectScaled(0.275f * 0.65f * size.width),
                                     Vec2(0.8f * size.width, 0.25f * size.height),
                                     "DAILY TOP 5\nPUZZLES", 35, 0.75f);
        // Done only on creation, so repeated calls of the getter do not stack up glows.
        addStarGlow(top5Button_);
    }
    return top5Button_;
}

void MenuLayer::addStarGlow(SPButton* button) {
    SPSprite* content = button->getContentSprite();
    starGlow_ = Sprite::create(GLOW_PICTURE);
    // starGlow_ stays null without the picture, and updateTop5ButtonState() then returns before it
    // asks the server.
    if (starGlow_ == nullptr) {
        return;
    }
    float glowWidth = starGlow_->getContentSize().width;
    if (glowWidth > 0) {
        // The glow reaches past the button's white disc, or nothing of it shows.
        starGlow_->setScale(GLOW_WIDTH * content->getContentSize().width / glowWidth);
    }
    content->addChild(starGlow_);
    starGlow_->setPosition(content->getContentSize().width / 2,
                           content->getContentSize().height / 2);
    starGlow_->setOpacity(0);
    // Shown only while today's top five is still to be played, which needs the server.
    starGlow_->setVisible(false);
}

// The glow pulses only while it shows, so a menu without it has nothing to animate.
void MenuLayer::showStarGlow(bool shown) {
    // Needs a glow sprite. An unchanged state returns early, so a pulse that already runs is not
    // restarted.
    if (shown == starGlow_->isVisible()) {
        return;
    }
    starGlow_->setVisible(shown);
    // Both directions stop the old pulse and reset the opacity, so the next one starts from dark.
    starGlow_->stopActionByTag(GLOW_ACTION_TAG);
    starGlow_->setOpacity(0);
    if (shown) {
        Action* pulse = RepeatForever::create(
            Sequence::create({FadeTo::create(GLOW_IN_SECONDS, 255),
                              FadeTo::create(GLOW_PULSE_SECONDS - GLOW_IN_SECONDS, 0)}));
        pulse->setTag(GLOW_ACTION_TAG);
        // The action gets its target here, before it is stepped. At a total time of 10 s the step
        // receives fmod(10, 1.2) = 0.4, the moment when a pulse is at its brightest.
        starGlow_->runAction(pulse);
        // In step with the game's clock, whenever the answer that lights it came.
        pulse->step(static_cast<float>(
            std::fmod(Director::getInstance().getTotalTime(), GLOW_PULSE_SECONDS)));
    }
}

void MenuLayer::playIntro() {
    const Size& size = getContentSize();
    auto slideIn = [](Node* node, Vec2 offset) {
        // Read before the node is moved away. If the node were still in motion, the place it
        // happened to be passing would become its home.
        Vec2 home = node->getPosition();
        node->setPosition(home + offset);
        node->runAction(Sequence::create(
            {Delay::create(INTRO_DELAY),
             EaseElasticOut::create(MoveTo::create(INTRO_SECONDS, home), INTRO_PERIOD)}));
    };
    // The left column comes in from the left, the right column from the right and the logo from
    // above, each starting a full layer width or height away.
    slideIn(getClassicButton(), Vec2(-size.width, 0));
    slideIn(getGlobalPuzzleButton(), Vec2(-size.width, 0));
    slideIn(getCLButton(), Vec2(size.width, 0));
    slideIn(getTop5Button(), Vec2(size.width, 0));
    slideIn(logo_, Vec2(0, size.height));
}

SPSprite* MenuLayer::getExitGameLayer() {
    if (exitGameLayer_ != nullptr) {
        return exitGameLayer_;
    }
    const Size& size = getContentSize();
    Size panel(size.width, 0.25f * size.height);
    exitGameLayer_ = SPSprite::create();
    exitGameLayer_->setTextureRect(Rect(0, 0, panel.width, panel.height));
    exitGameLayer_->setColor(Color3B::BLACK);
    exitGameLayer_->setOpacity(50);
    // Above the logo and the buttons, which are added to the same layer with no order of their
    // own.
    getContentLayer()->addChild(exitGameLayer_, 100);
    // The centre lies half the panel's height under the lower edge, so the panel is just out of
    // sight: -87.5 for a layer 700 high.
    exitGameLayer_->setPosition(0.5f * size.width, -panel.height * 0.5f);

    Label* question = Label::create("LEAVE THE GAME?", lumora::DISPLAY_FONT, scaledFont(60));
    question->setColor(Color3B::WHITE);
    exitGameLayer_->addChild(question);
    question->setPosition(panel.width * 0.5f, panel.height * 0.8f);

    // A fifth of the width, unless the panel is too low for it (4:3): then they keep below
    // the question.
    const float diameter = std::min(0.2f * size.width, 0.5f * panel.height);
    // On 400 by 700 this is min(80, 87.5) = 80; on 600 by 800 the panel's height decides, with
    // min(120, 100) = 100.
    Size side(diameter, diameter);
    yesButton_ = LumButton::createAndConfigure(LUM_TAG_YES, side);
    exitGameLayer_->addChild(yesButton_);
    yesButton_->setPosition(panel.width * 0.3f, panel.height * 0.4f);
    yesButton_->setVoidTouchDownCallback([this] { leaveGame(); });
    noButton_ = LumButton::createAndConfigure(LUM_TAG_NO, side);
    exitGameLayer_->addChild(noButton_);
    noButton_->setPosition(panel.width * 0.7f, panel.height * 0.4f);
    noButton_->setVoidTouchDownCallback([this] { exitShow(false, true, {}); });
    return exitGameLayer_;
}

// Slides the panel in or out and the mode buttons the opposite way. exitShowing_ changes at once,
// not at the end of the slide, so it tells where the panel is heading. The unnamed flag is not
// read; done, when set, runs after the panel's 0.5 s slide.
void MenuLayer::exitShow(bool show, bool, const std::function<void()>& done) {
    exitShowing_ = show;
    SPSprite* panel = getExitGameLayer();
    float x = 0.5f * getContentSize().width;
    float panelHeight = panel->getContentSize().height;
    // Shown, a panel 175 high has its centre at 78.75, so 8.75 of it stay below the edge and a
    // small elastic overshoot opens no gap there.
    Vec2 target = show ? Vec2(x, panelHeight * 0.45f) : Vec2(x, -panelHeight * 0.5f);
    Action* slide = panel->runAction(
        Sequence::create({EaseElasticOut::create(MoveTo::create(0.5f, target), EXIT_PERIOD),
                          CallFunction::create([done] {
                              if (done) {
                                  done();
                              }
                          })}));
    // isExitSliding() searches for this tag. The action leaves the panel when it finishes, and
    // that ends the block on input.
    slide->setTag(EXIT_ACTION_TAG);
    moveModeButtons(show ? 1.0f : -1.0f, show ? 0.75f : 0.5f);
}

// Direction 1 sends the left column out to the left and the right column out to the right; -1
// brings them back. The moves are relative, so the directions have to alternate: two calls with 1
// would leave the buttons two widths away.
void MenuLayer::moveModeButtons(float direction, float seconds) {
    float width = getContentSize().width;
    auto move = [seconds](Node* node, float dx) {
        node->runAction(EaseElasticOut::create(MoveBy::create(seconds, Vec2(dx, 0)), EXIT_PERIOD));
    };
    move(getClassicButton(), -direction * width);
    move(getGlobalPuzzleButton(), -direction * width);
    move(getCLButton(), direction * width);
    move(getTop5Button(), direction * width);
}

bool MenuLayer::isExitSliding() {
    return getExitGameLayer()->getActionByTag(EXIT_ACTION_TAG) != nullptr;
}

bool MenuLayer::onTouchBegan(Touch*, Event*) {
    // The panel takes 0.5 s to come in but the buttons need 0.75 s to leave, so a button is
    // checked too. The same test turns touches away during the intro.
    if (isExitSliding() || getClassicButton()->getNumberOfRunningActions() > 0) {
        return false;
    }
    // With the panel open, a touch that reaches this layer closes it, just as the no button does.
    if (exitShowing_) {
        exitShow(false, true, {});
        return true;
    }
    return false;
}

void MenuLayer::onBackKey() {
    // An open prompt takes the key first, so one press closes it and leaves the exit panel as it
    // was.
    if (auto* prompt = dynamic_cast<NotifyLayer*>(getChildByTag(NotifyLayer::TAG))) {
        prompt->selfDestroy();
        return;
    }
    // A toggle in the middle of the slide would start a second relative move of the buttons over
    // the first.
    if (isExitSliding()) {
        return;
    }
    exitShow(!exitShowing_, true, {});
}

void MenuLayer::openClassicMode() {
    log("classic mode button");
    Scene* scene = GameScene::createScene();
    if (scene == nullptr) {
        return;
    }
    CustomTransitionSlideInR* transition =
        CustomTransitionSlideInR::create(TRANSITION_SECONDS, scene);
    transition->setTag(CLASSIC_TRANSITION_TAG);
    // The delegate is the layer inside the new scene, found by its tag. The cast gives null when
    // there is no such child or it has another type.
    transition->setDelegate(
        dynamic_cast<GameScene*>(scene->getChildByTag(GameScene::SCENE_LAYER_TAG)));
    Director::getInstance().pushScene(transition);
}

// Earned by twenty classic levels or a Facebook sign-in.
void MenuLayer::openGlobalPuzzles() {
    FacebookService* facebook = FacebookService::getInstance();
    bool signedIn = facebook != nullptr && facebook->isLoggedIn();
    // A stored 19 still leads to the prompt and 20 opens the puzzles; a missing key counts as 0.
    if (signedIn ||
        SettingsStore::getInstance().getIntegerForKey(ProgressKeys::LAST_UNLOCKED, 0) > 19) {
        if (!PlatformManager::isInternetConnection()) {
            showNoConnection();
            return;
        }
        LevelCreatorPlayLevel::pushInNewScene(
            LevelCreatorPlayLevel::createPlayRandomFBLevel(gameplugin::UserInfo::getUserId()));
        return;
    }
    // Further taps do nothing while the prompt is up, so prompts do not pile up.
    if (getChildByTag(NotifyLayer::TAG) != nullptr) {
        return;
    }
    NotifyLayer* prompt = NotifyLayer::create();
    if (prompt == nullptr) {
        return;
    }
    prompt->setAutoRemove(true);
    // The tag is what the test above and onBackKey() use to find the prompt again.
    addChild(prompt, NotifyLayer::Z_ORDER, NotifyLayer::TAG);
    prompt->setActive(true, true);
}

void MenuLayer::openTopFive() {
    if (!PlatformManager::isInternetConnection()) {
        showNoConnection();
        return;
    }
    LevelCreatorPlayLevel::pushInNewScene(LevelCreatorPlayLevel::createTop5Levels(),
                                          LevelCreatorPlayLevel::TOP_FIVE_TRANSITION_TAG);
}

MenuLayer::~MenuLayer() {
    // A request still under way can outlive the menu, so the delegate is cleared before the
    // release; otherwise a late answer would call a destroyed object.
    if (top5PromoRequest_ != nullptr) {
        top5PromoRequest_->setTopFivePromoDelegate(nullptr);
        top5PromoRequest_->release();
    }
}

void MenuLayer::onEnter() {
    LumLayer::onEnter();
    // onEnter() also runs when a scene pushed over the menu is popped, so the glow is brought up
    // to date after the top five has been played.
    updateTop5ButtonState();
}

GetTop5PromoHttpModel* MenuLayer::getTop5PromoRequest() {
    if (top5PromoRequest_ == nullptr) {
        top5PromoRequest_ = GetTop5PromoHttpModel::create();
        // Keeps the request past the current frame's autorelease; the destructor gives this
        // reference back.
        top5PromoRequest_->retain();
        top5PromoRequest_->setTopFivePromoDelegate(this);
    }
    return top5PromoRequest_;
}

// The glow shows while the passed list holds nothing of today's top five.
void MenuLayer::updateTop5ButtonState() {
    if (starGlow_ == nullptr || !PlatformManager::isInternetConnection()) {
        return;
    }
    // Taken before the getter below can create the request. A request that existed and has its
    // answer decides the glow from the stored list; otherwise the server is asked, and
    // didReceiveLevelsDataFrom() leads back here.
    bool asked = top5PromoRequest_ != nullptr;
    GetTop5PromoHttpModel* request = getTop5PromoRequest();
    if (asked && request->promoAvailable()) {
        // Made with new, so this method owns the one reference and releases it below. A fresh
        // store for each check avoids relying on a list read earlier.
        auto* store = new LevelsTopFiveDataModel(LevelsTopFiveDataModel::TOP_FIVE_FILE);
        showStarGlow(!store->containsDay(request->getPromoId()));
        store->release();
        return;
    }
    request->performHttpRequest(gameplugin::UserInfo::getUserId());
}

void MenuLayer::didReceiveLevelsDataFrom(GetTop5PromoHttpModel*, std::string topId) {
    // An empty id leaves the glow as it is.
    if (!topId.empty()) {
        updateTop5ButtonState();
    }
}

void MenuLayer::showNoConnection() {
    CheckInternetLayer* notice = CheckInternetLayer::create();
    if (notice == nullptr) {
        return;
    }
    notice->setAutoRemove(true);
    addChild(notice, NotifyLayer::Z_ORDER);
    notice->setActive(true, true);
}

void MenuLayer::leaveGame() {
    int completed = SpaceDirector::getInstance()->getCompletedLevelsInSession();
    // Logged before end() starts to close the game.
    AnalitycsManager::logEvent("levels completed", "Levels completed per session",
                               "Completed levels per session: " + std::to_string(completed), 0);
    Director::getInstance().end();
}

// Nothing to prepare: the content waits for the end of the transition.
void MenuLayer::customTransitionWillStart(TransitionScene*) {}

void MenuLayer::customTransitionDidFinished(TransitionScene* transition) {
    // Fills a menu made by createSceneWihoutIntro(). The tag, the action count and noIntro_ all
    // have to match.
    if (transition->getTag() == RETURN_TRANSITION_TAG && transitionActionCount(transition) == 2 &&
        noIntro_) {
        // Cleared so that later returns do not configure the menu again, which would replay the
        // intro and fit labels that are already shrunk.
        noIntro_ = false;
        configure();
    }
}
