/*
 * Turns a server store into a list of cards and sends the player's likes and favourites back to
 * it. Derived lists supply the store through serverStore and their own card parts through
 * callbacks and didSelectOwnPart. A tap is tried against the shared parts first and reaches the
 * derived list only if none matches. Changes made in the player arrive with an item instead of a
 * card, so they update the item and the store, and for likes also the card if it is visible.
 */
#include "Creator/LevelsServerList.h"

#include "Creator/LevelCreatedCell.h"
#include "Online/LevelCreatedItem.h"
#include "Online/Stores/LevelsCreatedModel.h"
#include "Online/UserInfo.h"
#include "Space/Views/SPCollectionView.h"

#include "engine/GradientLayer.h"
#include "engine/Sprite.h"

using engine::Sprite;

int LevelsServerList::getNumberOfItems(SPCollectionView*, int) {
    // With no create-level card in front, an item's index is also the store's index, and
    // serverCard relies on that.
    return serverStore()->getLevelsCount();
}

void LevelsServerList::setUpList(const char* title, const char* icon) {
    setTitleWithImage(title, icon);
    applyGradientColor(-1, false, false);
    getGradientBg()->setLocalZOrder(0);
    getCollectionView();
    getTopScrollLine();
}

void LevelsServerList::showServerList(const std::function<void()>& show) {
    // The cards are shown before the scroll delegate is set, so scroll events raised while the
    // view fills do not reach this screen.
    show();
    getCollectionView()->setScollViewContainerDelegate(this);
}

SPCollectionViewCell* LevelsServerList::serverCard(SPCollectionView* view, int section, int item,
                                                   const CardSetUp& before,
                                                   const CardSetUp& after) {
    // A cell the view already has is returned untouched; neither callback runs for it again.
    if (SPCollectionViewCell* cell = view->dequeCellItem(section, item)) {
        return cell;
    }
    LevelCreatedCell* cell = LevelCreatedCell::create();
    view->addCell(cell);
    LevelCreatedItem* level = serverStore()->getLevelItemAtIndex(item);
    // The blank card stays in the view so that the item still has a cell, but it gets no touchable
    // parts, and didSelectButton ignores a card without a level.
    if (level == nullptr) {
        return cell;
    }
    before(cell, level);
    cell->setLevelInfo(level);
    // Gives back the reference that came with the lookup. The pointer is still used by `after`, so
    // the card or the store must be holding the level by now.
    level->release();
    after(cell, level);
    cell->setActive(false);
    addTouchables(cell);
    return cell;
}

void LevelsServerList::didBecomeVisible(SPCollectionView* view, int section, int item) {
    if (auto* card = dynamic_cast<LevelCreatedCell*>(view->getCellAt(section, item))) {
        // Photos are requested when a card comes into view, not when it is built.
        card->tryToLoadFacebookUserImage();
    }
}

void LevelsServerList::didSelectButton(LevelCreatedCell* cell, Sprite* part) {
    if (cell->getLevelItem() != nullptr && !selectSharedPart(cell, part)) {
        didSelectOwnPart(cell, part);
    }
}

bool LevelsServerList::selectSharedPart(LevelCreatedCell* cell, Sprite* part) {
    if (part == cell->getGridBackground()) {
        // A tap on the card that is already active changes nothing but still counts as handled, so
        // it is not offered to the derived list.
        if (!cell->getIsActive()) {
            cell->setActive(true);
            deselectOthers(cell);
        }
    } else if (part == cell->getLikeButton()) {
        int liked = flipLike(cell);
        serverStore()->updateDataLevelStatus(cell->getLevelItem()->getLevelId(),
                                             LEVEL_UPDATE::LIKED, liked);
    } else if (part == cell->getPlayButton()) {
        playLevel(cell);
    } else {
        return false;
    }
    return true;
}

void LevelsServerList::didCompleteLevelAndSelectLike(LevelCreatedItem* item) {
    if (item == nullptr) {
        return;
    }
    // Works from the item because the tap came from the player. A liked level with 5 likes becomes
    // not liked with 4; a second tap restores both.
    int liked = item->getIsLiked() != 0 ? 0 : 1;
    item->setIsLiked(liked);
    item->addLikedCount(liked != 0 ? 1 : -1);
    serverStore()->updateDataLevelStatus(item->getLevelId(), LEVEL_UPDATE::LIKED, liked);
    if (LevelCreatedCell* card = visibleCellWithLevel(item->getLevelId())) {
        card->setIsLiked(liked);
        card->setLikedCount(item->getLikedCount());
    }
}

void LevelsServerList::didCompleteLevelAndSelectFavourite(LevelCreatedItem* item) {
    if (item == nullptr) {
        return;
    }
    int favourited = item->isFavourited() ? 0 : 1;
    item->setIsFavourited(favourited);
    // The player's own total moves with the flag: marking a level adds one, unmarking it takes one
    // away. No card is touched here.
    gameplugin::UserInfo::addFavouritedPuzzles(favourited != 0 ? 1 : -1);
    serverStore()->updateDataLevelStatus(item->getLevelId(), LEVEL_UPDATE::FAVOURITED, favourited);
}
