/*
 * Offers a Facebook login and carries its result onward. A tap on the button checks the
 * connection, registers this layer as the service's listener and starts the login; onLogin then
 * asks for the user's name, and onAPI stores it. From there a share prompt runs its callback,
 * while an ordinary one fades out and opens a random global puzzle. The parts of the prompt are
 * made on first use by their getters.
 */
#include "Community/NotifyLayer.h"

#include "Community/LevelCreatorPlayLevel.h"
#include "Online/FacebookService.h"
#include "Online/Stores/LevelsCreatedModel.h"
#include "Online/UserInfo.h"
#include "Shell/CheckInternetLayer.h"
#include "Shell/LumButton.h"
#include "Shell/PlatformManager.h"
#include "Space/SpaceDirector.h"

#include "engine/Actions.h"
#include "engine/JsonParse.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/Sprite.h"

#include <rapidjson/document.h>

using namespace engine;

namespace {

constexpr const char* LOCK_PICTURE = "universal/lock_icon_white.png";
constexpr const char* RING_PICTURE = "buttons/circle_troke.png";
constexpr const char* TITLE = "TO PLAY GLOBAL PUZZLES\n\n\nCOMPLETE 20 PUZZLES\nIN CLASSIC "
                              "MODE\n\nOR\n\nLOGIN TO FACEBOOK";

// A missing or non-text member gives an empty name.
std::string textMember(const rapidjson::Document& reply, const char* name) {
    // FindMember may only be called on an object, so a reply of another kind has to be turned away
    // first.
    if (!reply.IsObject()) {
        return "";
    }
    auto member = reply.FindMember(name);
    return member != reply.MemberEnd() && member->value.IsString() ? member->value.GetString() : "";
}

bool isTablet() {
    return SpaceDirector::getInstance()->isAspectRatio4to3();
}

} // namespace

NotifyLayer* NotifyLayer::create() {
    auto* layer = new NotifyLayer();
    return autoreleasedOrNull(layer, layer->init());
}

NotifyLayer::~NotifyLayer() {
    stopListening();
}

// Steps down only if this layer is still the registered listener, so that another one that has
// taken over keeps its place. The destructor relies on this to leave no pointer to a deleted layer
// in the service.
void NotifyLayer::stopListening() {
    FacebookService* facebook = FacebookService::getInstance();
    if (facebook != nullptr && facebook->getListener() == this) {
        facebook->setListener(nullptr);
    }
}

bool NotifyLayer::init() {
    if (!PromptLayer::init()) {
        return false;
    }
    getBackground();
    getIcon();
    getTitleLabel();
    // Creates the login button as well, since the ring is attached to that button's picture.
    getButtonCircle();
    return true;
}

PromptLook NotifyLayer::look() const {
    PromptLook look;
    look.icon = LOCK_PICTURE;
    look.iconWidthShare = 0.05f;
    look.iconPoint = Vec2(0.5f, 0.8f);
    look.title = TITLE;
    look.titleFontSize = SpaceDirector::getInstance()->getScaledFontSize(isTablet() ? 35 : 50);
    look.titlePoint = Vec2(0.5f, 0.75f);
    return look;
}

LumButton* NotifyLayer::getFbLoginButton() {
    if (fbLoginButton_ == nullptr) {
        const Size& size = getContentSize();
        auto metrics = SpaceDirector::getInstance();
        float side = 0.2f * size.width;
        if (isTablet()) {
            side *= metrics->getAspectRatio();
        }
        fbLoginButton_ = LumButton::createAndConfigure(LUM_TAG_FB_LOGIN, Size(side, side));
        addChild(fbLoginButton_, FRONT);
        fbLoginButton_->setPosition(0.5f * size.width, (isTablet() ? 0.2f : 0.165f) * size.height);
        fbLoginButton_->setVoidTouchDownCallback([this] { didSelectLoginToFacebook(); });
    }
    return fbLoginButton_;
}

Sprite* NotifyLayer::getButtonCircle() {
    if (buttonCircle_ == nullptr) {
        Sprite* picture = getFbLoginButton()->getContentSprite();
        buttonCircle_ = Sprite::create(RING_PICTURE);
        // Without its picture the ring becomes an empty sprite, so willFade always has a node to
        // animate. Such a sprite may have no width, hence the check before the division below.
        if (buttonCircle_ == nullptr) {
            buttonCircle_ = Sprite::create();
        }
        picture->addChild(buttonCircle_);
        float width = buttonCircle_->getContentSize().width;
        if (width > 0) {
            // Stretches the ring to the width of the button's picture: a ring 100 wide on a
            // picture of 200 gets scale 2.
            buttonCircle_->setScale(picture->getContentSize().width / width);
        }
        buttonCircle_->setPosition(picture->getContentSize().width / 2,
                                   picture->getContentSize().height / 2);
    }
    return buttonCircle_;
}

bool NotifyLayer::onTouchBegan(Touch*, Event*) {
    if (isActive()) {
        selfDestroy();
    }
    return false;
}

std::vector<Node*> NotifyLayer::fadingParts(bool animated) {
    std::vector<Node*> parts = PromptLayer::fadingParts(animated);
    // The ring is not in this list because willFade drives it with actions of its own.
    if (animated) {
        parts.push_back(getFbLoginButton()->getContentSprite());
    }
    return parts;
}

void NotifyLayer::willFade(bool active, bool animated) {
    Sprite* ring = getButtonCircle();
    // The pulse repeats forever, so it has to be stopped before the ring can fade out or start a
    // new pulse.
    ring->stopAllActions();
    if (!animated) {
        return;
    }
    if (active) {
        ring->setOpacity(0);
        // One pulse lasts 1.2 seconds: a quick rise of 0.4 and a slower fall of 0.8.
        ring->runAction(RepeatForever::create(
            Sequence::create({FadeTo::create(0.4f, 255), FadeTo::create(0.8f, 0)})));
    } else {
        ring->runAction(FadeTo::create(0.2f, 0));
    }
}

void NotifyLayer::didSelectLoginToFacebook() {
    if (!PlatformManager::isInternetConnection()) {
        CheckInternetLayer* notice = CheckInternetLayer::create();
        if (notice != nullptr) {
            notice->setAutoRemove(true);
            addChild(notice, Z_ORDER);
            notice->setActive(true, true);
        }
        return;
    }
    FacebookService* facebook = FacebookService::getInstance();
    if (facebook == nullptr || facebook->isLoggedIn()) {
        return;
    }
    // Registered before login() so that the result finds its listener. A failed login leaves it
    // registered, and the user can tap the button again.
    facebook->setListener(this);
    facebook->login({"user_friends"});
}

void NotifyLayer::onLogin(bool isLogin, const std::string& error) {
    log("NotifyLayer: login %s", isLogin ? "succeeded" : "failed");
    if (!isLogin) {
        MessageBox::show(error, "Login to facebook failed");
        return;
    }
    if (FacebookService* facebook = FacebookService::getInstance()) {
        // The tag comes back with the reply, and onAPI uses it to tell this request from others.
        facebook->api("/me", "GET", {{"fields", "first_name,last_name"}}, ME_INFO_TAG);
    }
}

void NotifyLayer::onAPI(const std::string& tag, const std::string& jsonData) {
    log("NotifyLayer: reply for %s, %zu bytes", tag.c_str(), jsonData.size());
    if (tag != ME_INFO_TAG) {
        return;
    }
    rapidjson::Document reply;
    engine::parseJson(reply, jsonData);
    // A reply without usable names still counts as signed in: empty names are stored and the flow
    // goes on.
    LevelsCreatedModel::setMyFacebookInfo(textMember(reply, "first_name"),
                                          textMember(reply, "last_name"));
    stopListening();
    if (loginToShareLevel_) {
        // The callback is called through a copy, as it may replace didLogin_ or remove this
        // prompt, which would destroy the function while it runs. Nothing of the layer is touched
        // afterwards.
        LoginCallback callback = didLogin_;
        if (callback) {
            callback(this);
        }
        return;
    }
    setActive(false, true, [this] {
        openGlobalPuzzles();
        if (getAutoRemove()) {
            // Removal comes last because it can delete this layer, to which the lambda holds a
            // plain pointer.
            removeFromParent();
        }
    });
}

void NotifyLayer::onGetUserInfo(const FacebookUser& user) {
    LevelsCreatedModel::setMyFacebookInfo(user.firstName, user.lastName);
}

// The user id is read at this moment, after the login, and not when the prompt was created.
void NotifyLayer::openGlobalPuzzles() {
    LevelCreatorPlayLevel::pushInNewScene(
        LevelCreatorPlayLevel::createPlayRandomFBLevel(gameplugin::UserInfo::getUserId()));
}
