/*
 * Runs the lounge from which the player opens their own, their friends' and their favourite
 * puzzles, with a Facebook panel along the bottom edge. The panel has two faces: an info bar with
 * photo, name and log-out button for a signed-in player, and a login bar for the others, for which
 * the puzzle buttons are raised to make room. `onEnter` sets the face without animation from the
 * current sign-in state, and the login bar appears once the opening slide is over. Signing in and
 * out then swap the faces in chained animations, where one step starts from the end of another.
 * The lounge must be the Facebook service's listener to get the replies, so it registers again
 * whenever something else may have taken that place.
 */
#include "Creator/LevelCreateMenu.h"

#include "Core/GameConstants.h"
#include "Creator/LevelCreateFavourites.h"
#include "Creator/LevelsCreateMy.h"
#include "Creator/LevelsCreatedFBFriends.h"
#include "Creator/PleaseLoginFb.h"
#include "Online/Connectivity.h"
#include "Online/FacebookLinks.h"
#include "Online/FacebookService.h"
#include "Online/LevelCreatedItem.h"
#include "Online/Stores/LevelsCreatedModel.h"
#include "Online/Stores/LevelsMyDataModel.h"
#include "Shell/AnalitycsManager.h"
#include "Shell/CheckInternetLayer.h"
#include "Shell/LumButton.h"
#include "Shell/LumTags.h"
#include "Shell/TransitionActionCount.h"
#include "Space/Models/SPHTTPRequestHelper.h"
#include "Space/Models/SPURLImage.h"
#include "Space/SpaceDirector.h"

#include "engine/Actions.h"
#include "engine/GradientLayer.h"
#include "engine/JsonParse.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/Sprite.h"
#include "engine/TransitionScene.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>

using engine::Label;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr int LOUNGE_CONTENT_Z = 10;
constexpr int NO_CONNECTION_Z = 100;
constexpr int PHOTO_FRAME_TAG = 111;
// A fraction of the screen width, kept free beside the button names and before the log-out button.
constexpr float LABEL_MARGIN = 0.02f;
constexpr float ELASTIC_PERIOD = 1.4f;
constexpr float MOVE_SECONDS = 0.7f;
constexpr const char* DEFAULT_PHOTO = "fb_user_default_image.png";
constexpr const char* NAME_FONT = lumora::TEXT_FONT;

// rapidjson allows a member lookup only on an object, hence the first check. A missing member or
// one that is not a string also gives an empty string, so callers need no error path of their own.
std::string stringMember(const rapidjson::Document& document, const char* name) {
    if (!document.IsObject()) {
        return "";
    }
    auto member = document.FindMember(name);
    return member != document.MemberEnd() && member->value.IsString() ? member->value.GetString()
                                                                      : "";
}

} // namespace

// A menu whose `init` fails is deleted directly, before it is handed to autorelease, so it is
// never freed twice. Callers must expect null.
LevelCreateMenu* LevelCreateMenu::create() {
    auto* menu = new LevelCreateMenu();
    if (!menu->init()) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

void LevelCreateMenu::push() {
    LevelCreateMenu* lounge = create();
    if (lounge != nullptr) {
        // The lounge is its own transition delegate, so `customTransitionDidFinished` hears about
        // this very slide and knows it by its tag.
        pushScreen(lounge, -1, OPEN_TRANSITION_TAG, lounge);
    }
}

// The listener is cleared only if it is still this lounge, since another object may have
// registered in the meantime. The photo is withdrawn from the request helper so that a late
// download has no dead sprite to fill, and the reference to the sign-in store is given up.
LevelCreateMenu::~LevelCreateMenu() {
    FacebookService* facebook = FacebookService::getInstance();
    if (facebook != nullptr && facebook->getListener() == this) {
        facebook->setListener(nullptr);
    }
    if (fbPhoto_ != nullptr) {
        SPHTTPRequestHelper::getInstance()->removeObject(fbPhoto_);
    }
    if (signInLevels_ != nullptr) {
        signInLevels_->release();
    }
}

bool LevelCreateMenu::init() {
    if (!LevelCreateLayer::init()) {
        return false;
    }
    setTitleWithImage("CREATIVE LOUNGE", "buttons/creator_icon.png");
    applyGradientColor(-1, false, false);
    getGradientBg()->setLocalZOrder(0);
    getButtonsLayer();
    // These getters build the two bars as a side effect. The info bar comes back null when its
    // default photo cannot be created, and then the whole screen fails to open.
    if (getFbInfoBar() == nullptr || getPleaseLoginBar() == nullptr) {
        return false;
    }
    AnalitycsManager::logScreen("CREATIVE_LOUNGE");
    return true;
}

// A null service counts as signed out, so callers need not test for it separately.
bool LevelCreateMenu::signedIn() {
    FacebookService* facebook = FacebookService::getInstance();
    return facebook != nullptr && facebook->isLoggedIn();
}

// Builds the three buttons on the first call. The member is assigned before `makeButton` runs,
// because that method calls this getter again and would otherwise recurse without end.
engine::Layer* LevelCreateMenu::getButtonsLayer() {
    if (buttonsLayer_ == nullptr) {
        buttonsLayer_ = engine::Layer::create();
        addChild(buttonsLayer_, LOUNGE_CONTENT_Z);
        const Size& size = getContentSize();
        float w = size.width;
        float h = size.height;
        bool wide = is4to3();
        // Positions are fractions of the screen. On 4:3 screens the buttons are scaled by the
        // aspect ratio, and the side ones sit nearer the middle and a little higher.
        makeButton(myLevelsButton_, LUM_TAG_MY_LEVELS, aspectScaled(0.335f * w),
                   Vec2(0.5f * w, 0.6f * h), "MY PUZZLES")
            ->setVoidTouchDownCallback([this] { onMyLevelsButtonPress(); });
        makeButton(friendLevelsButton_, LUM_TAG_FRIEND_LEVELS, aspectScaled(0.22f * w),
                   wide ? Vec2(0.28f * w, 0.44f * h) : Vec2(0.22f * w, 0.42f * h), "FRIEND PUZZLES")
            ->setVoidTouchDownCallback([this] { onFriendLevelsButtonPress(); });
        makeButton(favouritesButton_, LUM_TAG_FAVOURITES, aspectScaled(0.22f * w),
                   wide ? Vec2(0.72f * w, 0.44f * h) : Vec2(0.78f * w, 0.42f * h), "MY FAVORITES")
            ->setVoidTouchDownCallback([this] { onGetFavouriteLevels(); });
        // This has to wait until all three buttons exist, as the room for the middle name is
        // measured against the side buttons.
        fitButtonLabels();
    }
    return buttonsLayer_;
}

// Stores the new button in the caller's member through the reference and records it with its
// label. The label is left without a position here, because `fitButtonLabels` places it once the
// common font size is known.
LumButton* LevelCreateMenu::makeButton(LumButton*& button, int tag, float side, Vec2 position,
                                       const char* text) {
    button = LumButton::createAndConfigure(tag, Size(side, side));
    button->setPosition(position);
    getButtonsLayer()->addChild(button);
    int sizeType = SpaceDirector::getInstance()->getDeviceSizeType();
    float font = (sizeType == 1 || sizeType == 2) ? 45 : 35;
    Label* label = Label::create(text, FONT, scaledFont(aspectScaled(font)), Size::ZERO,
                                 engine::TextAlignment::Center);
    // The name hangs below the visible picture, whose height can differ from the button's; the
    // side length stands in when there is no picture.
    float imageHeight = side;
    if (Sprite* picture = button->getContentSprite()) {
        imageHeight = picture->getBoundingBox().size.height;
    }
    getButtonsLayer()->addChild(label);
    buttonLabels_.push_back({button, label, imageHeight});
    return button;
}

// Room for a name under its button: on the screen, and clear of the side buttons for the
// middle one, whose name runs between them on a short screen.
float LevelCreateMenu::labelRoom(const ButtonLabel& named) {
    const float w = getContentSize().width;
    const Vec2 at = named.button->getPosition();
    // The label is centred on its button, so the nearer screen edge limits both halves. On a
    // screen 1000 wide a button at x 220 leaves 2 * (220 - 20) = 400.
    float room = 2 * (std::min(at.x, w - at.x) - LABEL_MARGIN * w);
    if (named.button == myLevelsButton_) {
        for (LumButton* side : {friendLevelsButton_, favouritesButton_}) {
            const engine::Rect box = side->getBoundingBox();
            // Measures from the middle button to the near edge of the side one. With centres at
            // 500 and 220 and a side box 220 wide, that is 2 * (280 - 110 - 20) = 300.
            room = std::min(room, 2 * (std::abs(box.getMidX() - at.x) - 0.5f * box.size.width -
                                       LABEL_MARGIN * w));
        }
    }
    return room;
}

// The three names share one size, the largest at which each fits its room.
void LevelCreateMenu::fitButtonLabels() {
    float scale = 1;
    for (const ButtonLabel& named : buttonLabels_) {
        const float width = named.label->getContentSize().width;
        const float room = labelRoom(named);
        // A name 450 wide in a room of 400 asks for 0.89 and one 360 wide in 300 asks for 0.83, so
        // 0.83 applies to all. Without the test on `room`, a zero or negative room would make the
        // scale useless.
        if (width > room && room > 0) {
            scale = std::min(scale, room / width);
        }
    }
    for (const ButtonLabel& named : buttonLabels_) {
        Label* label = named.label;
        if (scale < 1) {
            label->setFontSize(scale * label->getFontSize());
        }
        const Vec2 at = named.button->getPosition();
        // Done after the font change, since the label's height enters the position. The centre
        // lies 0.7 of that height below the picture, which leaves a gap of 0.2 of it above the
        // text.
        label->setPosition(at.x,
                           at.y - 0.5f * named.imageHeight - 0.7f * label->getContentSize().height);
    }
}

LumButton* LevelCreateMenu::getMyLevelsButton() {
    getButtonsLayer();
    return myLevelsButton_;
}

LumButton* LevelCreateMenu::getFriendLevelsButton() {
    getButtonsLayer();
    return friendLevelsButton_;
}

LumButton* LevelCreateMenu::getFavouritesButton() {
    getButtonsLayer();
    return favouritesButton_;
}

// Returns null for as long as the photo is missing, even though the bar itself exists.
// `fbInfoBar_` is set before the children are made because their getters call back into this one.
Sprite* LevelCreateMenu::getFbInfoBar() {
    if (fbInfoBar_ == nullptr) {
        float w = getContentSize().width;
        fbInfoBar_ = Sprite::create();
        fbInfoBar_->setTextureRect(engine::Rect(0, 0, w, 0.2f * w));
        fbInfoBar_->setOpacity(0);
        // The bar is fully transparent; without this its photo, name and button would turn
        // transparent with it.
        fbInfoBar_->setCascadeOpacityEnabled(false);
        fbInfoBar_->setAnchorPoint(Vec2(0.5f, 0));
        fbInfoBar_->setPosition(0.5f * w, 0);
        addChild(fbInfoBar_, LOUNGE_CONTENT_Z);
        // The photo comes first, as the name label takes its position from it.
        if (getFbPhoto() == nullptr) {
            return nullptr;
        }
        getUserNameLabel();
        getLogOutButton();
    }
    return fbPhoto_ != nullptr ? fbInfoBar_ : nullptr;
}

SPURLImage* LevelCreateMenu::getFbPhoto() {
    if (fbPhoto_ == nullptr) {
        float w = getContentSize().width;
        fbPhoto_ = SPURLImage::create(DEFAULT_PHOTO);
        if (fbPhoto_ == nullptr) {
            return nullptr;
        }
        const Size own = fbPhoto_->getContentSize();
        if (own.width > 0) {
            // Brings the picture to 0.135 of the screen width whatever its file size: on a width
            // of 1000, a picture 200 wide gets the scale 0.675 and appears 135 wide.
            fbPhoto_->setScale(0.135f * w / own.width);
        }
        fbPhoto_->setPosition(0.135f * w * 0.75f, 0.5f * getFbInfoBar()->getContentSize().height);
        Sprite* frame = Sprite::create();
        // The frame is a child of the photo, so it is measured in unscaled units and shrinks with
        // it. Being 6 % larger and drawn behind, it shows as a rim of 3 % on each side.
        frame->setTextureRect(engine::Rect(0, 0, 1.06f * own.width, 1.06f * own.height));
        frame->setPosition(0.5f * own.width, 0.5f * own.height);
        fbPhoto_->addChild(frame, -1, PHOTO_FRAME_TAG);
        fbInfoBar_->addChild(fbPhoto_, LOUNGE_CONTENT_Z);
    }
    return fbPhoto_;
}

Label* LevelCreateMenu::getUserNameLabel() {
    if (userNameLabel_ == nullptr) {
        int sizeType = SpaceDirector::getInstance()->getDeviceSizeType();
        float font = 0.6f * (sizeType == 2 ? 58 : 48);
        userNameLabel_ = Label::create("", NAME_FONT, scaledFont(font));
        userNameLabel_->setAnchorPoint(Vec2(0, 0.5f));
        SPURLImage* photo = getFbPhoto();
        // The name starts 0.7 of the shown width from the photo's centre, that is 0.2 of it past
        // the right edge. On a width of 1000 this is 101.25 + 94.5 = 195.75.
        userNameLabel_->setPosition(photo->getPositionX() +
                                        0.7f * photo->getContentSize().width * photo->getScaleX(),
                                    photo->getPositionY());
        fbInfoBar_->addChild(userNameLabel_, LOUNGE_CONTENT_Z);
    }
    return userNameLabel_;
}

LumButton* LevelCreateMenu::getLogOutButton() {
    if (logOutButton_ == nullptr) {
        float w = getContentSize().width;
        logOutButton_ = LumButton::createAndConfigure(LUM_TAG_FB_LOGOUT, Size(0.2f * w, 0.11f * w));
        logOutButton_->setTouchAreaScaleY(2);
        // Half the button's width plus the same 0.03375 margin that the photo keeps on the left.
        logOutButton_->setPosition(w - 0.1f * w - 0.03375f * w,
                                   0.5f * getFbInfoBar()->getContentSize().height);
        logOutButton_->setVoidTouchDownCallback([this] { didSelectFbLogOutButton(); });
        fbInfoBar_->addChild(logOutButton_, LOUNGE_CONTENT_Z);
    }
    return logOutButton_;
}

PleaseLoginFb* LevelCreateMenu::getPleaseLoginBar() {
    if (pleaseLoginBar_ == nullptr) {
        float w = getContentSize().width;
        pleaseLoginBar_ = PleaseLoginFb::create(w);
        float h = pleaseLoginBar_->getBarHeight();
        // The two resting places depend on the bar's own height, so they are set before the bar is
        // first put away.
        pleaseLoginBar_->setHidePoint(Vec2(0.5f * w, -0.5f * h));
        pleaseLoginBar_->setShowPoint(Vec2(0.5f * w, 0.35f * h));
        pleaseLoginBar_->setTitle("LOG IN TO FACEBOOK", false);
        pleaseLoginBar_->setHidden(false, nullptr);
        pleaseLoginBar_->getFbLoginButton()->setVoidTouchDownCallback(
            [this] { didSelectFacebookLogin(); });
        addChild(pleaseLoginBar_, LOUNGE_CONTENT_Z);
    }
    return pleaseLoginBar_;
}

CheckInternetLayer* LevelCreateMenu::getNoConnectionLayer() {
    if (noConnectionLayer_ == nullptr) {
        noConnectionLayer_ = CheckInternetLayer::create();
        addChild(noConnectionLayer_, NO_CONNECTION_Z);
    }
    return noConnectionLayer_;
}

void LevelCreateMenu::showNoConnection() {
    getNoConnectionLayer()->setActive(true, true);
}

// Runs again on the return from a pushed screen, so the listener is taken back and the panel
// matches a sign-in state that may have changed. When signed out, only the info bar is put away
// here; raising the buttons and showing the login bar is left to `customTransitionDidFinished`.
void LevelCreateMenu::onEnter() {
    LevelCreateLayer::onEnter();
    if (FacebookService* facebook = FacebookService::getInstance()) {
        facebook->setListener(this);
    }
    if (signedIn()) {
        refreshFbUsername();
        setFacebookLoginState(true, false, nullptr);
        getButtonsLayer()->setPosition(Vec2(0, 0));
        getPleaseLoginBar()->setHidden(false, nullptr);
    } else {
        setFacebookLoginState(false, false, nullptr);
    }
}

void LevelCreateMenu::customTransitionDidFinished(engine::TransitionScene* transition) {
    // Reacts only to the slide that `push` tagged, at an action count of 2. A signed-in player
    // keeps the buttons down and sees no login bar.
    if (transition == nullptr || transition->getTag() != OPEN_TRANSITION_TAG ||
        transitionActionCount(transition) != 2 || signedIn()) {
        return;
    }
    moveButtonsLayer(true, false, true, nullptr);
    getPleaseLoginBar()->setShow(true, nullptr);
}

Vec2 LevelCreateMenu::raisedPosition() const {
    return Vec2(0, (is4to3() ? 0.135f : 0.1f) * getContentSize().height);
}

// `from` is the state the caller says the layer is in; it is not read from the layer. When it
// equals `raise` the call returns without running `done`. Otherwise `done` runs at once if nothing
// has to move, or after the animation.
void LevelCreateMenu::moveButtonsLayer(bool raise, bool from, bool animated, const Done& done) {
    if (raise == from) {
        return;
    }
    engine::Layer* layer = getButtonsLayer();
    Vec2 target = raise ? raisedPosition() : Vec2(0, 0);
    if (layer->getPosition() == target || !animated) {
        layer->setPosition(target);
        if (done) {
            done();
        }
        return;
    }
    // An earlier move still under way would pull the layer towards its old target.
    layer->stopAllActions();
    // `done` is captured by copy because the action ends long after this call has returned.
    layer->runAction(
        engine::Sequence::create({engine::EaseElasticOut::create(
                                      engine::MoveTo::create(MOVE_SECONDS, target), ELASTIC_PERIOD),
                                  engine::CallFunction::create([done] {
                                      if (done) {
                                          done();
                                      }
                                  })}));
}

// Slides the info bar in or out, or places it directly. The bar is anchored at its bottom centre,
// so y 0 rests it on the screen's edge and minus its height puts it just below: 0 and -200 on a
// width of 1000. `finish` runs in both cases, at once or at the end of the animation.
void LevelCreateMenu::setFacebookLoginState(bool signedInNow, bool animated, const Done& done) {
    Sprite* bar = getFbInfoBar();
    float w = getContentSize().width;
    float barHeight = bar->getContentSize().height;
    auto finish = [this, signedInNow, done] {
        if (signedInNow) {
            loadPhoto();
        } else {
            photoLoaded_ = false;
        }
        if (done) {
            done();
        }
    };
    if (!animated) {
        bar->setVisible(signedInNow);
        bar->setPosition(0.5f * w, signedInNow ? 0 : -barHeight);
        finish();
        return;
    }
    // The direct path may have left the bar invisible, and then the animation would not be seen.
    bar->setVisible(true);
    bar->stopAllActions();
    if (signedInNow) {
        // The slide in begins below the edge wherever the bar was before.
        bar->setPosition(0.5f * w, -barHeight);
        bar->runAction(engine::Sequence::create(
            {engine::EaseElasticOut::create(engine::MoveTo::create(MOVE_SECONDS, Vec2(0.5f * w, 0)),
                                            ELASTIC_PERIOD),
             engine::CallFunction::create(finish)}));
        return;
    }
    // Leaving, the bar hops up by half its height before it drops out of sight.
    bar->runAction(engine::Sequence::create(
        {engine::EaseOut::create(
             engine::JumpTo::create(0.5f, Vec2(0.5f * w, -barHeight), 0.5f * barHeight, 1), 0.75f),
         engine::CallFunction::create(finish)}));
}

void LevelCreateMenu::loadPhoto() {
    FacebookService* facebook = FacebookService::getInstance();
    SPURLImage* photo = getFbPhoto();
    // The Facebook id is needed to form the picture's address, so without one the default picture
    // stays.
    if (photoLoaded_ || photo->isLoaded() || facebook == nullptr || facebook->getUserID().empty()) {
        return;
    }
    // Set before the request goes out, so a second call during the download does not ask again.
    photoLoaded_ = true;
    int side = static_cast<int>(0.135f * getContentSize().width);
    SPHTTPRequestHelper::getInstance()->loadImageFromURL(
        FacebookLinks::profilePictureUrl(facebook->getUserID(), side, side), PHOTO_TAG, photo);
}

// In the parent's space, with every shown part: the button's icon stands out of its box.
engine::Rect LevelCreateMenu::drawnBox(const engine::Node* node) {
    engine::Rect box = node->getBoundingBox();
    for (const engine::Node* child : node->getChildren()) {
        const engine::Rect part = drawnBox(child);
        // An invisible child is left out together with everything below it, and empty boxes are
        // skipped so they cannot stretch the union.
        if (child->isVisible() && part.size.width > 0 && part.size.height > 0) {
            // The child's box is in this node's space, while the result is in the parent's, hence
            // the transform before the union.
            box = box.unionWithRect(node->getNodeToParentTransform().apply(part));
        }
    }
    return box;
}

void LevelCreateMenu::refreshFbUsername() {
    LevelCreatedItem* item = LevelCreatedItem::create();
    item->setUserFirstName(LevelsCreatedModel::getMyFacebookFirstName());
    item->setUserLastName(LevelsCreatedModel::getMyFacebookLastName());
    // The name is shown only when both halves are known; otherwise the label is emptied.
    bool both = !item->getUserFirstName().empty() && !item->getUserLastName().empty();
    // A long name ends in an ellipsis before the log-out button.
    Label* name = getUserNameLabel();
    // The label and the button are both children of the info bar, so their x values compare
    // directly. On a width of 1000, a button drawn from 766.25 and a name starting at 195.75 leave
    // 550.5 after the margin of 20.
    const float room = drawnBox(getLogOutButton()).getMinX() - name->getPositionX() -
                       LABEL_MARGIN * getContentSize().width;
    name->setStringFitted(both ? item->getUserNameSurnameUppercase() : "", room);
}

void LevelCreateMenu::didSelectFacebookLogin() {
    if (!Connectivity::isInternetConnection()) {
        showNoConnection();
        return;
    }
    FacebookService* facebook = FacebookService::getInstance();
    if (facebook == nullptr || facebook->isLoggedIn()) {
        return;
    }
    // Registered before the login starts, so that its result arrives in `onLogin`.
    facebook->setListener(this);
    facebook->login({"user_friends"});
}

void LevelCreateMenu::onLogin(bool isLogin, const std::string& error) {
    if (!isLogin) {
        engine::MessageBox::show(error, "Login to facebook failed");
        return;
    }
    if (FacebookService* facebook = FacebookService::getInstance()) {
        // The names arrive later in `onAPI`, recognised by this tag. Until then the refresh below
        // shows what is already stored.
        facebook->api("/me", "GET", {{"fields", "first_name,last_name"}},
                      LevelsCreatedModel::ME_INFO_TAG);
    }
    refreshFbUsername();
    // Deletions made while signed out go now; the store lives with the lounge for the replies.
    if (signInLevels_ == nullptr) {
        signInLevels_ = new LevelsMyDataModel(LevelsMyDataModel::FILE_NAME);
        signInLevels_->unpublishRemovedLevels();
        // The store took the Facebook replies; the lounge still wants the player's name.
        if (FacebookService* facebook = FacebookService::getInstance()) {
            facebook->setListener(this);
        }
    }
    // After half a second the buttons sink and the login bar leaves together. The info bar comes
    // in only from the login bar's callback, so the two bars do not overlap.
    runAction(
        engine::Sequence::create({engine::Delay::create(0.5f), engine::CallFunction::create([this] {
                                      moveButtonsLayer(false, true, true, nullptr);
                                      getPleaseLoginBar()->setHidden(true, [this] {
                                          setFacebookLoginState(true, true, nullptr);
                                      });
                                  })}));
}

void LevelCreateMenu::onAPI(const std::string& tag, const std::string& jsonData) {
    engine::log("LevelCreateMenu: graph reply for %s", tag.c_str());
    if (tag != LevelsCreatedModel::ME_INFO_TAG) {
        return;
    }
    rapidjson::Document reply;
    engine::parseJson(reply, jsonData);
    // A field missing from the reply is stored as an empty name, and the refresh then blanks the
    // label.
    LevelsCreatedModel::setMyFacebookInfo(stringMember(reply, "first_name"),
                                          stringMember(reply, "last_name"));
    refreshFbUsername();
}

void LevelCreateMenu::onGetUserInfo(const FacebookUser& user) {
    LevelsCreatedModel::setMyFacebookInfo(user.firstName, user.lastName);
    refreshFbUsername();
}

// Mirrors the sign-in. The stored names are cleared before the refresh, which would otherwise show
// them again, and the login bar with the raised buttons waits until the info bar has gone.
void LevelCreateMenu::didSelectFbLogOutButton() {
    FacebookService* facebook = FacebookService::getInstance();
    if (facebook == nullptr || !facebook->isLoggedIn()) {
        return;
    }
    facebook->logout();
    LevelsCreatedModel::setMyFacebookInfo("", "");
    refreshFbUsername();
    setFacebookLoginState(false, true, [this] {
        moveButtonsLayer(true, false, true, nullptr);
        getPleaseLoginBar()->setShow(true, nullptr);
    });
    // Levels never published exist only here; the published ones come back from the
    // server at the next sign-in.
    auto* store = new LevelsMyDataModel(LevelsMyDataModel::FILE_NAME);
    store->removePublishedLevels();
    // Gives up the reference that came with `new`; the store is needed for this one task.
    store->release();
}

// Opens without a sign-in or a connection, unlike the friends' list.
void LevelCreateMenu::onMyLevelsButtonPress() {
    LevelsCreateMy* screen = LevelsCreateMy::create();
    if (screen != nullptr) {
        pushScreen(screen, MY_LEVELS_SCREEN_TAG, MY_LEVELS_TRANSITION_TAG, screen);
    }
}

void LevelCreateMenu::onFriendLevelsButtonPress() {
    // Sign-in is tested before the connection, so a signed-out player who is also offline is
    // pointed to the login bar first.
    if (!signedIn()) {
        getPleaseLoginBar()->indicateNeedToLogin(nullptr);
        return;
    }
    if (!Connectivity::isInternetConnection()) {
        showNoConnection();
        return;
    }
    LevelsCreatedFBFriends* screen = LevelsCreatedFBFriends::create();
    if (screen != nullptr) {
        pushScreen(screen, FRIENDS_SCREEN_TAG, FRIENDS_TRANSITION_TAG, screen);
    }
}

void LevelCreateMenu::onGetFavouriteLevels() {
    // Favourites need a connection but no sign-in.
    if (!Connectivity::isInternetConnection()) {
        showNoConnection();
        return;
    }
    LevelCreateFavourites* screen = LevelCreateFavourites::create();
    if (screen != nullptr) {
        pushScreen(screen, FAVOURITES_SCREEN_TAG, FAVOURITES_TRANSITION_TAG, screen);
    }
}

void LevelCreateMenu::onBackButtonPress() {
    // The photo is withdrawn before the pop, ahead of the destructor, which may run only after the
    // slide back.
    if (fbPhoto_ != nullptr) {
        SPHTTPRequestHelper::getInstance()->removeObject(fbPhoto_);
    }
    LevelCreateLayer::onBackButtonPress();
}
