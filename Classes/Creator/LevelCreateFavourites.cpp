#include "Creator/LevelCreateFavourites.h"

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

#include "engine/GradientLayer.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/TransitionScene.h"

#include <algorithm>

using engine::Size;
using engine::Sprite;

namespace {

constexpr int CONTENT_Z = 10;

} // namespace

LevelCreateFavourites* LevelCreateFavourites::create() {
    auto* screen = new LevelCreateFavourites();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

LevelCreateFavourites::~LevelCreateFavourites() {
    if (favourites_ != nullptr) {
        favourites_->setFavouritesDelegate(nullptr);
        favourites_->release();
    }
}

bool LevelCreateFavourites::init() {
    if (!LevelCreateLayer::init()) {
        return false;
    }
    setTitleWithImage("MY FAVORITES", "universal/favorites_title.png");
    applyGradientColor(-1, false, false);
    getGradientBg()->setLocalZOrder(0);
    getCollectionView();
    getTopScrollLine();
    getSlotsLabel();
    return true;
}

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
            noFavouritesYet_ = Sprite::create();
        }
        float own = noFavouritesYet_->getContentSize().width;
        if (own > 0) {
            noFavouritesYet_->setScale(aspectScaled(0.7f * size.width) / own);
        }
        noFavouritesYet_->setPosition(0.5f * size.width, 0.5f * size.height);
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
        slotsLabel_->setAnchorPoint(engine::Vec2(1, 0.5f));
        slotsLabel_->setPosition(0.875f * size.width + 0.5f * slotsLabel_->getContentSize().width,
                                 0.95f * size.height);
        addChild(slotsLabel_, CONTENT_Z);
    }
    return slotsLabel_;
}

void LevelCreateFavourites::updateSlotsLabel() {
    int most = gameplugin::UserInfo::maxFavouritePuzzles();
    int used = std::min(gameplugin::UserInfo::getFavouritedPuzzles(), most);
    getSlotsLabel()->setString(std::to_string(used) + "/" + std::to_string(most));
}

void LevelCreateFavourites::customTransitionDidFinished(engine::TransitionScene* transition) {
    if (transition != nullptr && transition->getTag() == OPEN_TRANSITION_TAG &&
        transitionActionCount(transition) == 2) {
        loadLevels();
    }
}

void LevelCreateFavourites::loadLevels() {
    LevelsFavouritesDataModel* store = getDataFavouritesModel();
    store->setFavouritesDelegate(nullptr);
    waitFor([store] { return store->getLevelsHttpRequestModel()->getDidGetResponse(); },
            [store] { store->getLevelsHttpRequestModel()->setDidGetResponse(true); },
            [this, store] {
                store->setFavouritesDelegate(this);
                favouritesLevelsDataDidChange(store);
                getCollectionView()->setScollViewContainerDelegate(this);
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
    if (levels != nullptr) {
        gameplugin::UserInfo::setFavouritedPuzzles(static_cast<int>(levels->Size()));
    }
    updateSlotsLabel();
    bool none = model->getLevelsCount() == 0;
    getSlotsLabel()->setVisible(!none);
    getNoFavouritesYet()->setVisible(none);
}

int LevelCreateFavourites::getNumberOfItems(SPCollectionView*, int) {
    return getDataFavouritesModel()->getLevelsCount();
}

SPCollectionViewCell* LevelCreateFavourites::getCellItem(SPCollectionView* view, int section,
                                                         int item) {
    if (SPCollectionViewCell* cell = view->dequeCellItem(section, item)) {
        return cell;
    }
    LevelCreatedCell* cell = LevelCreatedCell::create();
    view->addCell(cell);
    LevelCreatedItem* level = getDataFavouritesModel()->getLevelItemAtIndex(item);
    if (level == nullptr) {
        return cell;
    }
    level->setIsNew(0);
    cell->getRemoveButton();
    cell->getShareButton();
    cell->setLevelInfo(level);
    level->release();
    cell->setActive(false);
    addTouchables(cell);
    return cell;
}

void LevelCreateFavourites::didBecomeVisible(SPCollectionView* view, int section, int item) {
    if (auto* card = dynamic_cast<LevelCreatedCell*>(view->getCellAt(section, item))) {
        card->tryToLoadFacebookUserImage();
    }
}

void LevelCreateFavourites::didSelectButton(LevelCreatedCell* cell, Sprite* part) {
    LevelCreatedItem* item = cell->getLevelItem();
    if (item == nullptr) {
        return;
    }
    if (part == cell->getGridBackground()) {
        if (!cell->getIsActive()) {
            cell->setActive(true);
            deselectOthers(cell);
        }
    } else if (part == cell->getLikeButton()) {
        int liked = flipLike(cell);
        getDataFavouritesModel()->updateDataLevelStatus(item->getLevelId(), LEVEL_UPDATE::LIKED,
                                                        liked);
    } else if (part == cell->getRemoveButton()) {
        cell->getDeleteConfirmLabel()->setString("REMOVE?");
        cell->setConfirmUnfavouriteActive(true);
    } else if (part == cell->getYesButton()) {
        removeFavourite(cell);
    } else if (part == cell->getNoButton()) {
        cell->setActive(true);
    } else if (part == cell->getShareButton()) {
        shareLevel(item);
    } else if (part == cell->getPlayButton()) {
        playLevel(cell);
    }
}

void LevelCreateFavourites::removeFavourite(LevelCreatedCell* cell) {
    LevelCreatedItem* item = cell->getLevelItem();
    item->setIsFavourited(0);
    gameplugin::UserInfo::addFavouritedPuzzles(-1);
    updateSlotsLabel();
    LevelsFavouritesDataModel* store = getDataFavouritesModel();
    store->updateDataLevelStatus(item->getLevelId(), LEVEL_UPDATE::FAVOURITED, 0);
    store->getLevelsRequestsDataModel()->checkForRequestQueue(0);
    getCollectionView()->deleteCellAtIndex(0, cell->getItemIndex(), true, [this] {
        bool anyLeft = false;
        for (SPCollectionViewCell* left : getCollectionView()->getCells()) {
            anyLeft = anyLeft || left->isVisible();
        }
        if (!anyLeft) {
            getNoFavouritesYet()->setVisible(true);
        }
    });
}

void LevelCreateFavourites::shareLevel(LevelCreatedItem* item) {
    if (!online()) {
        showNoConnection();
        return;
    }
    if (!signedIn() || item->getLevelId().empty()) {
        return;
    }
    AnalitycsManager::logEvent("FAVOURITES_SHARE_LEVEL", "FRIENDS_INVITE_FROM_FAVOURITES", "yes",
                               0);
    FacebookService* facebook = FacebookService::getInstance();
    facebook->setListener(getDataFavouritesModel());
    facebook->inviteFriends(FacebookLinks::invitationLink(item->getLevelId()),
                            FacebookLinks::invitationPreviewImage());
}

void LevelCreateFavourites::onBackButtonPress() {
    LevelCreateLayer::onBackButtonPress();
}
