#include "Community/NotifyLayer.h"

#include "Community/LevelCreatorPlayLevel.h"
#include "Online/FacebookService.h"
#include "Online/Stores/LevelsCreatedModel.h"
#include "Online/UserInfo.h"
#include "Shell/CheckInternetLayer.h"
#include "Shell/LumButton.h"
#include "Shell/PlatformManager.h"
#include "Space/SPGesture.h"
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

constexpr const char* FONT = "fonts/Capsuula.ttf";
constexpr const char* LOCK_PICTURE = "universal/lock_icon_white.png";
constexpr const char* RING_PICTURE = "buttons/circle_troke.png";
constexpr const char* TITLE = "TO PLAY GLOBAL PUZZLES\n\n\nCOMPLETE 20 PUZZLES\nIN CLASSIC "
                              "MODE\n\nOR\n\nLOGIN TO FACEBOOK";
const Color3B BACKGROUND_COLOR{18, 33, 64};
constexpr int FRONT = 100;
constexpr float TITLE_WIDTH = 0.9f;

// A missing or non-text member gives an empty name.
std::string textMember(const rapidjson::Document& reply, const char* name) {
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

void NotifyLayer::stopListening() {
    FacebookService* facebook = FacebookService::getInstance();
    if (facebook != nullptr && facebook->getListener() == this) {
        facebook->setListener(nullptr);
    }
}

bool NotifyLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    gesture_ = std::make_unique<SPGesture>(this);
    gesture_->setBeginCallback(
        [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); });
    gesture_->setEndCallback([this](Touch* touch, Event* event) { onTouchEnded(touch, event); });
    getBackground();
    getIcon();
    getTitleLabel();
    getButtonCircle();
    return true;
}

Sprite* NotifyLayer::getBackground() {
    if (background_ == nullptr) {
        const Size& size = getContentSize();
        background_ = Sprite::create();
        background_->setTextureRect(Rect(0, 0, size.width, size.height));
        background_->setColor(BACKGROUND_COLOR);
        addChild(background_);
        background_->setPosition(size.width / 2, size.height / 2);
    }
    return background_;
}

Sprite* NotifyLayer::getIcon() {
    if (icon_ == nullptr) {
        const Size& size = getContentSize();
        icon_ = Sprite::create(LOCK_PICTURE);
        if (icon_ == nullptr) {
            icon_ = Sprite::create();
        }
        addChild(icon_, FRONT);
        float width = icon_->getContentSize().width;
        if (width > 0) {
            icon_->setScale(0.05f * size.width / width);
        }
        icon_->setAnchorPoint(Vec2(0.5f, 0));
        icon_->setPosition(0.5f * size.width, 0.8f * size.height);
    }
    return icon_;
}

void NotifyLayer::setTitle(const std::string& text) {
    Label* title = getTitleLabel();
    title->setString(text);
    title->shrinkToWidth(TITLE_WIDTH * getContentSize().width);
}

Label* NotifyLayer::getTitleLabel() {
    if (titleLabel_ == nullptr) {
        const Size& size = getContentSize();
        float fontSize = SpaceDirector::getInstance()->getScaledFontSize(isTablet() ? 35 : 50);
        titleLabel_ = Label::create(TITLE, FONT, fontSize, Size::ZERO, TextAlignment::Center);
        titleLabel_->shrinkToWidth(TITLE_WIDTH * size.width);
        addChild(titleLabel_, FRONT);
        titleLabel_->setAnchorPoint(Vec2(0.5f, 1));
        titleLabel_->setPosition(0.5f * size.width, 0.75f * size.height);
    }
    return titleLabel_;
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
        if (buttonCircle_ == nullptr) {
            buttonCircle_ = Sprite::create();
        }
        picture->addChild(buttonCircle_);
        float width = buttonCircle_->getContentSize().width;
        if (width > 0) {
            buttonCircle_->setScale(picture->getContentSize().width / width);
        }
        buttonCircle_->setPosition(picture->getContentSize().width / 2,
                                   picture->getContentSize().height / 2);
    }
    return buttonCircle_;
}

void NotifyLayer::setActive(bool active, bool animated, const Done& done) {
    active_ = active;
    Sprite* ring = getButtonCircle();
    Node* parts[] = {getBackground(), getIcon(), getTitleLabel(), ring,
                     getFbLoginButton()->getContentSprite()};
    if (!animated) {
        setVisible(active);
        for (Node* part : {parts[0], parts[1], parts[2]}) {
            part->stopAllActions();
            part->setOpacity(active ? SHOWN_OPACITY : 0);
        }
        ring->stopAllActions();
        if (done) {
            done();
        }
        return;
    }
    ring->stopAllActions();
    if (active) {
        setVisible(true);
        ring->setOpacity(0);
        ring->runAction(RepeatForever::create(
            Sequence::create({FadeTo::create(0.4f, 255), FadeTo::create(0.8f, 0)})));
    }
    for (Node* part : parts) {
        if (part != ring) {
            part->stopAllActions();
        }
        FiniteTimeAction* fade = nullptr;
        if (active) {
            if (part != ring) {
                part->setOpacity(0);
                fade = FadeTo::create(0.25f, SHOWN_OPACITY);
            }
        } else {
            fade = FadeTo::create(0.2f, 0);
        }
        if (fade == nullptr) {
            continue;
        }
        if (part != background_) {
            part->runAction(fade);
            continue;
        }
        part->runAction(Sequence::create({fade, CallFunction::create([this, active, done] {
                                              if (!active) {
                                                  setVisible(false);
                                              }
                                              if (done) {
                                                  done();
                                              }
                                          })}));
    }
}

void NotifyLayer::selfDestroy() {
    setActive(false, true, [this] {
        if (autoRemove_) {
            removeFromParent();
        }
    });
}

bool NotifyLayer::onTouchBegan(Touch*, Event*) {
    if (active_) {
        selfDestroy();
    }
    return active_;
}

void NotifyLayer::onTouchEnded(Touch*, Event*) {}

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
    LevelsCreatedModel::setMyFacebookInfo(textMember(reply, "first_name"),
                                          textMember(reply, "last_name"));
    stopListening();
    if (loginToShareLevel_) {
        LoginCallback callback = didLogin_;
        if (callback) {
            callback(this);
        }
        return;
    }
    setActive(false, true, [this] {
        openGlobalPuzzles();
        if (autoRemove_) {
            removeFromParent();
        }
    });
}

void NotifyLayer::onGetUserInfo(const FacebookUser& user) {
    LevelsCreatedModel::setMyFacebookInfo(user.firstName, user.lastName);
}

void NotifyLayer::openGlobalPuzzles() {
    LevelCreatorPlayLevel::pushInNewScene(
        LevelCreatorPlayLevel::createPlayRandomFBLevel(gameplugin::UserInfo::getUserId()));
}
