/*
 * Runs the screen of favourite levels: it fetches the list, shows the levels as cards and keeps a
 * used/limit count beside the title. Loading starts when the opening transition has finished, and
 * the result passes from loadLevels to favouritesLevelsDataDidChange, which refreshes the cards,
 * the count and the picture for an empty list. A card can go in two ways, through its own remove
 * and yes buttons or by being unmarked while its level is played, and both end in
 * deleteCellAtIndex and a check for remaining cards. The count lives in UserInfo, so the label has
 * to be refreshed after a change there.
 */
#include "Creator/LevelCreateFavourites.h"

#include "Community/NotifyLayer.h"
#include "Creator/LevelCreatedCell.h"
#include "Online/FacebookLinks.h"
#include "Online/FacebookService.h"
#include "Online/LevelCreatedItem.h"
#include "Online/Requests/LevelFavouritesHttpModel.h"
#include "Online/ServerLevelRecord.h"
#include "Online/Stores/LevelsFavouritesDataModel.h"
#include "Online/Stores/LevelsRequestsDataModel.h"
#include "Online/UserInfo.h"
#include "Shell/AnalitycsManager.h"
#include "Shell/TransitionActionCount.h"
#include "Space/Views/SPCollectionView.h"

#include "engine/Actions.h"
#include "engine/GradientLayer.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/TransitionScene.h"

#include <algorithm>

using engine::Size;
using engine::Sprite;

namespace {

// A share of the screen width kept free between title and count: on a width of 1000 it is 30
// units.
constexpr float TITLE_GAP = 0.03f;

constexpr int CONTENT_Z = 10;

} // namespace

// Returns null when init fails, after deleting the half-built screen. On success the screen is
// autoreleased, so the caller must add it to a parent or retain it to keep it.
LevelCreateFavourites* LevelCreateFavourites::create() {
    auto* screen = new LevelCreateFavourites();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// The delegate is cleared before the release because another holder may keep the store alive, and
// it would then report changes to a destroyed screen.
LevelCreateFavourites::~LevelCreateFavourites() {
    engine::assignRetained(playingCell_, static_cast<LevelCreatedCell*>(nullptr));
    if (favourites_ != nullptr) {
        favourites_->setFavouritesDelegate(nullptr);
        favourites_->release();
    }
}

bool LevelCreateFavourites::init() {
    if (!LevelCreateLayer::init()) {
        return false;
    }
    setUpList("MY FAVORITES", "universal/favorites_title.png");
    // Called for its side effect: the label is built and added now, with an empty text until the
    // first updateSlotsLabel.
    getSlotsLabel();
    return true;
}

// Makes the store on first use. The reference from new belongs to this screen and is given back in
// the destructor, so callers must not release the result.
LevelsFavouritesDataModel* LevelCreateFavourites::getDataFavouritesModel() {
    if (favourites_ == nullptr) {
        favourites_ = new LevelsFavouritesDataModel(LevelsFavouritesDataModel::FILE_NAME);
        favourites_->setFavouritesDelegate(this);
    }
    return favourites_;
}

Sprite* LevelCreateFavourites::getNoFavouritesYet() {
    if (noFavouritesYet_ == nullptr) {
        const Size& size = getContentSize();
        noFavouritesYet_ = Sprite::create("favourites/no favourites text.png");
        if (noFavouritesYet_ == nullptr) {
            // An empty sprite stands in when the picture cannot be loaded, so the getter still has
            // a node to place. Its width may be zero, which is why the scale below is guarded
            // against a division by zero.
            noFavouritesYet_ = Sprite::create();
        }
        float own = noFavouritesYet_->getContentSize().width;
        if (own > 0) {
            noFavouritesYet_->setScale(aspectScaled(0.7f * size.width) / own);
        }
        noFavouritesYet_->setPosition(0.5f * size.width, 0.5f * size.height);
        // Stays hidden until a reply, or the removal of the last card, shows that there is nothing
        // to list.
        noFavouritesYet_->setVisible(false);
        addChild(noFavouritesYet_, CONTENT_Z);
    }
    return noFavouritesYet_;
}

engine::Label* LevelCreateFavourites::getSlotsLabel() {
    if (slotsLabel_ == nullptr) {
        const Size& size = getContentSize();
        slotsLabel_ = engine::Label::create("", FONT, scaledFont(40), Size::ZERO,
                                            engine::TextAlignment::Right);
        // Anchored at its right edge, so a longer count grows to the left, towards the title. That
        // is why the title is fitted again after a change of text.
        slotsLabel_->setAnchorPoint(engine::Vec2(1, 0.5f));
        slotsLabel_->setPosition(0.875f * size.width + 0.5f * slotsLabel_->getContentSize().width,
                                 0.95f * size.height);
        addChild(slotsLabel_, CONTENT_Z);
    }
    return slotsLabel_;
}

void LevelCreateFavourites::updateSlotsLabel() {
    int most = gameplugin::UserInfo::maxFavouritePuzzles();
    // The shown number is capped at the limit: with 12 stored and a limit of 10 the label reads
    // 10/10. The stored value itself is not changed.
    int used = std::min(gameplugin::UserInfo::getFavouritedPuzzles(), most);
    getSlotsLabel()->setString(std::to_string(used) + "/" + std::to_string(most));
    fitTitleBeforeSlots();
}

// On a narrow screen the centred title would run into the count at its right.
void LevelCreateFavourites::fitTitleBeforeSlots() {
    engine::Label* title = getTitleLabel();
    const float slotsLeft = getSlotsLabel()->getBoundingBox().getMinX();
    // The title is centred, so it may grow by the same amount on both sides and the free half is
    // doubled. With a width of 1000, the title at 500 and the count starting at 800, the room is 2
    // * (800 - 30 - 500) = 540. If nothing is left, the title keeps its size.
    const float room = 2 * (slotsLeft - TITLE_GAP * getContentSize().width - title->getPositionX());
    if (room > 0) {
        title->shrinkToWidth(room);
    }
}

// Two transitions matter here, told apart by tag: the opening one starts the load, and the one
// back from the player settles whether the played card must go. Reports with an action count other
// than 2 are ignored.
void LevelCreateFavourites::customTransitionDidFinished(engine::TransitionScene* transition) {
    if (transition == nullptr || transitionActionCount(transition) != 2) {
        return;
    }
    if (transition->getTag() == OPEN_TRANSITION_TAG) {
        loadLevels();
    } else if (transition->getTag() == LevelCreatorPlayLevel::FAVOURITES_BACK_TRANSITION_TAG &&
               playingCell_ != nullptr) {
        LevelCreatedItem* item = playingCell_->getLevelItem();
        // The card goes only if its level lost the mark during play and the card still stands at
        // its own index. Without the second test a changed grid could lose a different card.
        bool removed =
            item != nullptr && !item->isFavourited() &&
            getCollectionView()->getCellAt(0, playingCell_->getItemIndex()) == playingCell_;
        // Read before the retained card is let go, since that may have been the last reference to
        // it.
        int index = playingCell_->getItemIndex();
        engine::assignRetained(playingCell_, static_cast<LevelCreatedCell*>(nullptr));
        if (removed) {
            getCollectionView()->deleteCellAtIndex(0, index, true,
                                                   [this] { showEmptyWhenNoCardLeft(); });
        }
    }
}

// Hidden cells do not count as cards left. One visible cell is enough to keep the empty picture
// away.
void LevelCreateFavourites::showEmptyWhenNoCardLeft() {
    for (SPCollectionViewCell* left : getCollectionView()->getCells()) {
        if (left->isVisible()) {
            return;
        }
    }
    getNoFavouritesYet()->setVisible(true);
}

LevelsCreatedModel* LevelCreateFavourites::serverStore() {
    return getDataFavouritesModel();
}

void LevelCreateFavourites::loadLevels() {
    LevelsFavouritesDataModel* store = getDataFavouritesModel();
    // The store is detached while loading, so its own change reports cannot refresh the screen
    // halfway. The callback attaches it again and then calls the refresh once by hand.
    store->setFavouritesDelegate(nullptr);
    loadServerList(store, [this, store] {
        store->setFavouritesDelegate(this);
        favouritesLevelsDataDidChange(store);
    });
}

void LevelCreateFavourites::favouritesLevelsDataDidChange(LevelsFavouritesDataModel* model) {
    showCards();
    const Size& size = getContentSize();
    getCollectionView()->setPosition(0.5f * size.width, 0);
    getTopScrollLine()->setPosition(0.5f * size.width,
                                    getCollectionView()->getContentSize().height);
    // Only a reply tells how many favourites there are; a wait that gave up knows nothing.
    const rapidjson::Value* levels =
        ServerLevelRecord::levels(model->getLevelsHttpRequestModel()->getResponseDocument());
    if (levels != nullptr && !model->didFetchFail()) {
        gameplugin::UserInfo::setFavouritedPuzzles(static_cast<int>(levels->Size()));
    }
    // Comes after the count was stored, because the label reads it back from UserInfo. After a
    // failed fetch it shows the number known before.
    updateSlotsLabel();
    bool none = model->getLevelsCount() == 0;
    getSlotsLabel()->setVisible(!none);
    // Without an answer the list is unknown, not empty.
    getNoFavouritesYet()->setVisible(none && !model->didFetchFail());
}

// The base class's serverCard does the common work, and the two callbacks add what this screen
// needs: remove and share in the first, yes and no in the second. The first also clears the
// level's new mark.
SPCollectionViewCell* LevelCreateFavourites::getCellItem(SPCollectionView* view, int section,
                                                         int item) {
    return serverCard(
        view, section, item,
        [](LevelCreatedCell* cell, LevelCreatedItem* level) {
            level->setIsNew(0);
            cell->getRemoveButton();
            cell->getShareButton();
        },
        [](LevelCreatedCell* cell, LevelCreatedItem*) {
            cell->getYesButton();
            cell->getNoButton();
        });
}

// Finds the pressed part by comparing pointers with the card's buttons. Remove deletes nothing
// yet: it puts up the question, and only yes goes on to removeFavourite, while no makes the card
// active again.
void LevelCreateFavourites::didSelectOwnPart(LevelCreatedCell* cell, Sprite* part) {
    if (part == cell->getRemoveButton()) {
        cell->getDeleteConfirmLabel()->setString("REMOVE?");
        cell->setConfirmUnfavouriteActive(true);
    } else if (part == cell->getYesButton()) {
        removeFavourite(cell);
    } else if (part == cell->getNoButton()) {
        cell->setActive(true);
    } else if (part == cell->getShareButton()) {
        shareLevel(cell->getLevelItem());
    }
}

// Updates the item, the count and the store first and then removes the card without waiting for an
// answer from the server. The deletion stays last because the cell and its item are still read in
// the steps before it.
void LevelCreateFavourites::removeFavourite(LevelCreatedCell* cell) {
    LevelCreatedItem* item = cell->getLevelItem();
    item->setIsFavourited(0);
    gameplugin::UserInfo::addFavouritedPuzzles(-1);
    updateSlotsLabel();
    LevelsFavouritesDataModel* store = getDataFavouritesModel();
    store->updateDataLevelStatus(item->getLevelId(), LEVEL_UPDATE::FAVOURITED, 0);
    store->getLevelsRequestsDataModel()->checkForRequestQueue(0);
    getCollectionView()->deleteCellAtIndex(0, cell->getItemIndex(), true,
                                           [this] { showEmptyWhenNoCardLeft(); });
}

// Connection is tested before sign-in, so a player who is offline is told so instead of being
// asked to log in.
void LevelCreateFavourites::shareLevel(LevelCreatedItem* item) {
    if (!online()) {
        showNoConnection();
        return;
    }
    if (!signedIn()) {
        askToSignInForSharing(item->getLevelId());
        return;
    }
    inviteFor(item->getLevelId());
}

void LevelCreateFavourites::askToSignInForSharing(const std::string& levelId) {
    NotifyLayer* prompt = NotifyLayer::create();
    if (prompt == nullptr) {
        return;
    }
    prompt->setTitle("TO SHARE LEVEL\n\n\n\n\n\n\n\nLOGIN TO FACEBOOK");
    prompt->setLoginToShareLevel(true);
    prompt->setAutoRemove(true);
    // The id is captured by value, because the login may end long after the caller's string is
    // gone. The prompt closes first, and the invitation follows half a second later.
    prompt->setDidLoginToFacebook([this, levelId](NotifyLayer* signedInPrompt) {
        signedInPrompt->selfDestroy();
        if (levelId.empty()) {
            return;
        }
        runAction(engine::Sequence::create(
            {engine::Delay::create(0.5f),
             engine::CallFunction::create([this, levelId] { inviteFor(levelId); })}));
    });
    addChild(prompt, NotifyLayer::Z_ORDER, NotifyLayer::TAG);
    prompt->setActive(true, true);
}

void LevelCreateFavourites::inviteFor(const std::string& levelId) {
    if (levelId.empty()) {
        return;
    }
    AnalitycsManager::logEvent("FAVOURITES_SHARE_LEVEL", "FRIENDS_INVITE_FROM_FAVOURITES", "yes",
                               0);
    FacebookService* facebook = FacebookService::getInstance();
    // The store is set as listener, not this screen, so the service reports the outcome of the
    // invitation to it.
    facebook->setListener(getDataFavouritesModel());
    facebook->inviteFriends(FacebookLinks::invitationLink(levelId),
                            FacebookLinks::invitationPreviewImage());
}

void LevelCreateFavourites::onBackButtonPress() {
    LevelCreateLayer::onBackButtonPress();
}

void LevelCreateFavourites::playLevel(LevelCreatedCell* cell) {
    LevelCreatorPlayLevel* player = playerFor(cell);
    if (player == nullptr) {
        return;
    }
    // Retained so the card survives while the player scene is on top. customTransitionDidFinished
    // uses it on the way back and then lets it go.
    engine::assignRetained(playingCell_, cell);
    LevelCreatorPlayLevel::pushInNewScene(player);
}

void LevelCreateFavourites::didCompleteLevel(LevelCreatedItem* item) {
    if (item == nullptr) {
        return;
    }
    // Plays count only for a signed-in player and a published level. Otherwise neither the item
    // nor the store is touched.
    if (!signedIn() || !item->isPublished()) {
        return;
    }
    item->addPlayedCount(1);
    getDataFavouritesModel()->updateDataLevelStatus(item->getLevelId(), LEVEL_UPDATE::PLAYED, 1);
    // The card may be out of view, and then only the item and the store get the new count. A level
    // at 4 plays goes to 5, and a visible card shows 5 at once.
    if (LevelCreatedCell* card = visibleCellWithLevel(item->getLevelId())) {
        card->setPlayedCount(item->getPlayedCount());
    }
}

// The base class handles the changed mark, and here just the count is redrawn. The card itself
// stays until the transition back has finished.
void LevelCreateFavourites::didCompleteLevelAndSelectFavourite(LevelCreatedItem* item) {
    LevelsServerList::didCompleteLevelAndSelectFavourite(item);
    updateSlotsLabel();
}
