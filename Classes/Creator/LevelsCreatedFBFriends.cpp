/*
 * Lists friends' levels from their own store, with server-list behaviour inherited from the base.
 * Opening only sets up the frame; the load starts when the opening transition ends, waits for the
 * store's reply, and then makes the screen the store's delegate. From there each data change goes
 * through FBLevelsDataDidChange, which shows the cards or, when the answer is truly empty, the
 * invitation to friends. A level finished in the player comes back through didCompleteLevel, which
 * brings the item, the store and the visible card into line.
 */
#include "Creator/LevelsCreatedFBFriends.h"

#include "Creator/LevelCreatedCell.h"
#include "Online/DeploymentConfig.h"
#include "Online/LevelCreatedItem.h"
#include "Online/Requests/LevelsGetHttpModel.h"
#include "Online/Stores/LevelsFBDataModel.h"
#include "Online/Stores/LevelsRequestsDataModel.h"
#include "Online/UserInfo.h"
#include "Shell/LumButton.h"
#include "Shell/LumTags.h"
#include "Shell/PlatformManager.h"
#include "Shell/TransitionActionCount.h"
#include "Space/Views/SPCollectionView.h"

#include "engine/Actions.h"
#include "engine/GradientLayer.h"
#include "engine/HttpClient.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/TransitionScene.h"

using engine::Size;
using engine::Vec2;

namespace {

constexpr int INVITE_Z = 999;
constexpr int FRIENDS_CONTENT_Z = 10;

// The scale is zeroed first, so each call plays the growth from nothing and ends at normal size,
// whatever scale the node had before.
void grow(engine::Node* node) {
    node->setScale(0);
    node->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(0.5f, 1), 1));
}

} // namespace

// Until autorelease the object belongs to this function alone, so a failed init can delete it
// directly. Afterwards the caller has to retain the screen or add it to a parent to keep it.
LevelsCreatedFBFriends* LevelsCreatedFBFriends::create() {
    auto* screen = new LevelsCreatedFBFriends();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

LevelsCreatedFBFriends::~LevelsCreatedFBFriends() {
    // The store is reference counted and may outlive this release, so it must forget the screen
    // first, or a late change would call a destroyed delegate.
    if (friends_ != nullptr) {
        friends_->setFbFriendsLevelsModelDelegate(nullptr);
        friends_->release();
    }
}

bool LevelsCreatedFBFriends::init() {
    // Calls the layer's init directly and passes over LevelsCreateMy::init; setUpList then does
    // the set-up for this kind of list.
    if (!LevelCreateLayer::init()) {
        return false;
    }
    setUpList("FRIEND PUZZLES", "universal/creator_friend_levels_icon.png");
    return true;
}

LevelsFBDataModel* LevelsCreatedFBFriends::getDataFriendsFBModel() {
    if (friends_ == nullptr) {
        // The reference from new is the one the destructor releases. Use this getter rather than
        // the field wherever a store is required, since the field stays null until the first call.
        friends_ = new LevelsFBDataModel(LevelsFBDataModel::FILE_NAME);
    }
    return friends_;
}

engine::Label* LevelsCreatedFBFriends::getEmptyLabel() {
    if (emptyLabel_ == nullptr) {
        const Size& size = getContentSize();
        emptyLabel_ = engine::Label::create(EMPTY_TEXT, FONT, scaledFont(50), Size::ZERO,
                                            engine::TextAlignment::Center);
        emptyLabel_->setPosition(0.5f * size.width, 0.55f * size.height);
        emptyLabel_->setVisible(false);
        addChild(emptyLabel_, FRIENDS_CONTENT_Z);
    }
    return emptyLabel_;
}

LumButton* LevelsCreatedFBFriends::getInviteButton() {
    if (inviteButton_ == nullptr) {
        const Size& size = getContentSize();
        float side = 0.25f * size.width;
        inviteButton_ =
            LumButton::createAndConfigure(LUM_TAG_FB_INVITE_NO_LEVELS, Size(side, side));
        engine::Label* text = getEmptyLabel();
        float textBottom = text->getPositionY() - 0.5f * text->getContentSize().height;
        // The centre sits three quarters of a side below the text, which leaves a gap of a quarter
        // side. With a width of 400 the side is 100, the centre is 75 below the text and the top
        // edge 25 below it. The label's content size ignores its scale, so its growing animation
        // does not disturb this.
        inviteButton_->setPosition(0.5f * size.width, textBottom - 0.75f * side);
        inviteButton_->setVisible(false);
        inviteButton_->setVoidTouchDownCallback([] {
            PlatformManager::share(
                "", DeploymentConfig::getInstance().get(DeploymentConfig::STORE_PAGE).c_str());
        });
        addChild(inviteButton_, INVITE_Z);
    }
    return inviteButton_;
}

void LevelsCreatedFBFriends::customTransitionDidFinished(engine::TransitionScene* transition) {
    // Loading waits for this list's own opening transition; a null transition, another tag or
    // another action count leaves the list as it is.
    if (transition != nullptr && transition->getTag() == OPEN_TRANSITION_TAG &&
        transitionActionCount(transition) == 2) {
        loadLevels();
    }
}

LevelsCreatedModel* LevelsCreatedFBFriends::serverStore() {
    return getDataFriendsFBModel();
}

void LevelsCreatedFBFriends::loadLevels() {
    LevelsFBDataModel* store = getDataFriendsFBModel();
    loadServerList(store, [this, store] {
        // The delegate is set only once the wait is over, so earlier store changes do not show
        // cards under the waiting indicator. The handler is then called by hand for the first
        // display. When the wait is given up, the fetch is marked as failed before this runs,
        // which keeps the invitation hidden.
        store->setFbFriendsLevelsModelDelegate(this);
        FBLevelsDataDidChange(store);
    });
}

void LevelsCreatedFBFriends::FBLevelsDataDidChange(LevelsFBDataModel* model) {
    showCards();
    // Without an answer the list is unknown, not empty.
    if (model->getLevelsCount() == 0 && !model->didFetchFail()) {
        getEmptyLabel()->setVisible(true);
        getInviteButton()->setVisible(true);
        grow(getEmptyLabel());
        grow(getInviteButton());
    }
}

SPCollectionViewCell* LevelsCreatedFBFriends::getCellItem(SPCollectionView* view, int section,
                                                          int item) {
    LevelsFBDataModel* store = getDataFriendsFBModel();
    return serverCard(
        view, section, item,
        [store](LevelCreatedCell*, LevelCreatedItem* level) {
            // The names come from the store, looked up by the author's id, and must be on the
            // level before serverCard passes it to the card; hence the first callback and not the
            // second.
            level->setUserFirstName(store->getUserFirstNameById(level->getUserId()));
            level->setUserLastName(store->getUserLastNameById(level->getUserId()));
        },
        [](LevelCreatedCell*, LevelCreatedItem*) {});
}

void LevelsCreatedFBFriends::onBackButtonPress() {
    // Tests the field instead of calling the getter, so going back never creates a store just to
    // check its queue.
    if (friends_ != nullptr) {
        friends_->getLevelsRequestsDataModel()->checkForRequestQueue(0);
    }
    // Photo requests under this tag are dropped before the screen closes, as their results would
    // have no card left to show on.
    engine::HttpClient::getInstance().cancelByTag(PHOTO_TAG);
    LevelCreateLayer::onBackButtonPress();
}

void LevelsCreatedFBFriends::playLevel(LevelCreatedCell* cell) {
    LevelCreatorPlayLevel* player = playerFor(cell);
    if (player == nullptr) {
        return;
    }
    // The player has to be marked as playing a friend's level before it is pushed. Without a
    // player there is nothing to push and the list stays in front.
    player->setIsPlayingFriendLevel(true);
    LevelCreatorPlayLevel::pushInNewScene(player);
}

void LevelsCreatedFBFriends::didCompleteLevel(LevelCreatedItem* item) {
    if (item == nullptr) {
        return;
    }
    // Each finish counts, including a repeated one. The item is changed first because the card
    // below takes its number from it: a count of 7 becomes 8 here and then shows as 8.
    item->addPlayedCount(1);
    item->setIsCompleted(1);
    item->setIsNew(0);
    getDataFriendsFBModel()->updateDataLevelStatus(item->getLevelId(), LEVEL_UPDATE::PLAYED, 1);
    // The card is looked up again by level id, since it may have scrolled away while the level was
    // played; in that case the item and the store alone carry the change.
    if (LevelCreatedCell* card = visibleCellWithLevel(item->getLevelId())) {
        card->setPlayedCount(item->getPlayedCount());
        card->setIsCompleted(1);
        card->setIsNew(0);
    }
}
