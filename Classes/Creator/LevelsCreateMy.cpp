/*
 * Shows the player's own levels as a grid of cards behind a leading create card, and turns taps on
 * them into playing, liking, sharing, deleting or opening the editor. The store, made on first
 * use, supplies the levels and reports changes back through the delegate methods, which redraw or
 * patch the cards. Opening the screen ends in loadLevels, which either shows the local levels at
 * once or polls for the server's reply first. Cell indexes run one ahead of store indexes
 * throughout, because of the create card. Leaving by the back button detaches and releases the
 * store.
 */
#include "Creator/LevelsCreateMy.h"

#include "Creator/FbShowNameTrigger.h"
#include "Creator/LevelCreateComposer.h"
#include "Creator/LevelCreatedCell.h"
#include "Creator/PleaseLoginFb.h"
#include "Online/Connectivity.h"
#include "Online/FacebookLinks.h"
#include "Online/FacebookService.h"
#include "Online/LevelCreatedItem.h"
#include "Online/Requests/LevelUpdateHttpModel.h"
#include "Online/Requests/LevelsGetHttpModel.h"
#include "Online/Stores/LevelsMyDataModel.h"
#include "Online/Stores/LevelsRequestsDataModel.h"
#include "Online/UserInfo.h"
#include "Shell/AnalitycsManager.h"
#include "Shell/CheckInternetLayer.h"
#include "Shell/LoadingLayer.h"
#include "Shell/LumButton.h"
#include "Shell/TransitionActionCount.h"
#include "Space/Views/SPCollectionView.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/GradientLayer.h"
#include "engine/MessageBox.h"
#include "engine/Sprite.h"
#include "engine/TransitionScene.h"

#include <algorithm>

using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr int LIST_CONTENT_Z = 10;
constexpr int LIST_NO_CONNECTION_Z = 100;
// Delay in seconds between the entrances of neighbouring cards, multiplied by the item index in
// showCards.
constexpr float APPEAR_STEP = 0.075f;
constexpr const char* NAME_UPDATE_ID = "name_update";

} // namespace

LevelsCreateMy* LevelsCreateMy::create() {
    auto* screen = new LevelsCreateMy();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// The delegate is cleared before the release because the store may live on with another owner and
// would then call a destroyed screen. After onBackButtonPress the pointer is null and this part is
// skipped.
LevelsCreateMy::~LevelsCreateMy() {
    if (dataModel_ != nullptr) {
        dataModel_->setDataDelegate(nullptr);
        dataModel_->release();
    }
    // Balances the retain made for each request in onShowName.
    for (LevelUpdateHttpModel* request : nameRequests_) {
        request->release();
    }
}

bool LevelsCreateMy::init() {
    if (!LevelCreateLayer::init()) {
        return false;
    }
    setTitleWithImage("MY PUZZLES", "buttons/creator_icon.png");
    applyGradientColor(-1, false, false);
    getGradientBg()->setLocalZOrder(0);
    getCollectionView();
    getTopScrollLine();
    return true;
}

bool LevelsCreateMy::signedIn() {
    FacebookService* facebook = FacebookService::getInstance();
    return facebook != nullptr && facebook->isLoggedIn();
}

bool LevelsCreateMy::online() {
    return Connectivity::isInternetConnection();
}

// The new store's first reference belongs to this screen and is given back in the destructor or in
// onBackButtonPress. Any call while the pointer is null builds a fresh store, so code that must
// not create one tests dataModel_ directly.
LevelsMyDataModel* LevelsCreateMy::getDataModel() {
    if (dataModel_ == nullptr) {
        dataModel_ = new LevelsMyDataModel(LevelsMyDataModel::FILE_NAME);
    }
    return dataModel_;
}

SPCollectionView* LevelsCreateMy::getCollectionView() {
    if (collectionView_ == nullptr) {
        const Size& size = getContentSize();
        // Anchored at the middle of its bottom edge, the list fills the lower nine tenths of the
        // screen: 900 of a height of 1000, leaving 100 for the title.
        collectionView_ = SPCollectionView::createWithSize(Size(size.width, 0.9f * size.height));
        collectionView_->setAnchorPoint(Vec2(0.5f, 0));
        collectionView_->setPosition(0.5f * size.width, 0);
        collectionView_->getContainer()->setOpacity(0);
        collectionView_->setCollectionViewDelegate(this);
        collectionView_->setInteligentSpritesDelegate(this);
        collectionView_->setScrollViewEventsDelegate(this);
        addChild(collectionView_, LIST_CONTENT_Z);
    }
    return collectionView_;
}

// Makes the thin line at the list's top edge, stretched to 0.925 of the screen's width: a 500 wide
// image on a 1000 wide screen gets a horizontal scale of 1.85. It starts transparent, and
// didScrollViewContainerSetPosition sets its opacity from the scroll position. Asking for the
// list's height creates the list first if needed, so the line is added after it and draws over it
// at the same depth.
Sprite* LevelsCreateMy::getTopScrollLine() {
    if (topScrollLine_ == nullptr) {
        const Size& size = getContentSize();
        topScrollLine_ = Sprite::create("universal/line_for_scrolltop.png");
        if (topScrollLine_ == nullptr) {
            topScrollLine_ = Sprite::create();
        }
        float own = topScrollLine_->getContentSize().width;
        if (own > 0) {
            topScrollLine_->setScaleX(0.925f * size.width / own);
        }
        topScrollLine_->setPosition(0.5f * size.width,
                                    getCollectionView()->getContentSize().height);
        topScrollLine_->setOpacity(0);
        addChild(topScrollLine_, LIST_CONTENT_Z);
    }
    return topScrollLine_;
}

PleaseLoginFb* LevelsCreateMy::getPleaseLoginBar() {
    if (pleaseLoginBar_ == nullptr) {
        float w = getContentSize().width;
        pleaseLoginBar_ = PleaseLoginFb::create(w);
        // Both resting points are measured from the bottom edge in bar heights: with a height of
        // 200 the bar hides at -100 and shows at 70.
        float h = pleaseLoginBar_->getBarHeight();
        pleaseLoginBar_->setHidePoint(Vec2(0.5f * w, -0.5f * h));
        pleaseLoginBar_->setShowPoint(Vec2(0.5f * w, 0.35f * h));
        pleaseLoginBar_->setHidden(false, nullptr);
        pleaseLoginBar_->getFbLoginButton()->setVoidTouchDownCallback(
            [this] { didSelectFacebookLogin(); });
        addChild(pleaseLoginBar_, LIST_CONTENT_Z);
    }
    return pleaseLoginBar_;
}

CheckInternetLayer* LevelsCreateMy::getNoConnectionLayer() {
    if (noConnectionLayer_ == nullptr) {
        noConnectionLayer_ = CheckInternetLayer::create();
        addChild(noConnectionLayer_, LIST_NO_CONNECTION_Z);
    }
    return noConnectionLayer_;
}

FbShowNameTrigger* LevelsCreateMy::getFbShowNameTrigger() {
    if (fbShowNameTrigger_ == nullptr) {
        const Size& size = getContentSize();
        fbShowNameTrigger_ = FbShowNameTrigger::create(
            Size(aspectScaled(size.width), aspectScaled(0.3f * size.height)));
        fbShowNameTrigger_->setOpacity(0);
        fbShowNameTrigger_->configure();
        fbShowNameTrigger_->getYes()->setVoidTouchDownCallback(
            [this] { didSelectFbShowNameYes(); });
        fbShowNameTrigger_->getNo()->setVoidTouchDownCallback([this] { didSelectFbShowNameNo(); });
        // A child of the scrolling container, not of the screen, so it moves with the cards. Its
        // place is set in getSeperatorAfter.
        getCollectionView()->getContainer()->addChild(fbShowNameTrigger_);
    }
    return fbShowNameTrigger_;
}

void LevelsCreateMy::showNoConnection() {
    getNoConnectionLayer()->setActive(true, true);
}

// Collection data.

int LevelsCreateMy::getNumberOfSections(SPCollectionView*) {
    return 1;
}

int LevelsCreateMy::getNumberOfItems(SPCollectionView*, int) {
    // One more than the store holds, for the create card at item 0. Three levels give four items,
    // and item 2 shows the store's level 1.
    return getDataModel()->getLevelsCount() + 1;
}

// Square cells, three to a row on 4:3 screens and two otherwise: a width of 900 gives sides of 300
// or 450.
Size LevelsCreateMy::getCellSize(SPCollectionView*) {
    float side = getContentSize().width * (is4to3() ? 1.0f / 3 : 0.5f);
    return Size(side, side);
}

// A cell that the collection can hand back is returned as it stands; the set-up below runs just
// for a new one. The new cell joins the collection before it is filled, so it stays there even
// when the store has no level for it.
SPCollectionViewCell* LevelsCreateMy::getCellItem(SPCollectionView* view, int section, int item) {
    if (SPCollectionViewCell* cell = view->dequeCellItem(section, item)) {
        return cell;
    }
    LevelCreatedCell* cell = LevelCreatedCell::create();
    view->addCell(cell);
    LevelCreatedItem* level = nullptr;
    if (item == 0) {
        level = LevelCreatedItem::create();
        // Matches the release after setLevelInfo, which serves both kinds of card.
        level->retain();
        level->setIsCreateLevel(1);
    } else {
        level = getDataModel()->getLevelItemAtIndex(item - 1);
        if (level == nullptr) {
            return cell;
        }
        level->setIsMyLevel(1);
        level->setIsCompleted(1);
        // The card makes its parts on first request, and these calls are what give it the optional
        // buttons. They must come before addTouchables, which registers the parts the card has at
        // that moment.
        cell->getDeleteButton();
        cell->getShareButton();
        cell->getYesButton();
        cell->getNoButton();
    }
    cell->setLevelInfo(level);
    // The card has retained the item for itself in setLevelInfo, so the reference held here can
    // go.
    level->release();
    cell->setActive(false);
    addTouchables(cell);
    return cell;
}

void LevelsCreateMy::addTouchables(LevelCreatedCell* cell) {
    LevelCreatedItem* item = cell->getLevelItem();
    if (item != nullptr && item->getIsCreateLevel() != 0) {
        // The create card has no buttons to route touches to, so its background alone is
        // registered.
        getCollectionView()->addInteligentSprite(cell->getGridBackground());
        return;
    }
    for (Sprite* part : cell->getTouchableSprites()) {
        getCollectionView()->addInteligentSprite(part);
    }
}

void LevelsCreateMy::removeTouchables(LevelCreatedCell* cell) {
    for (Sprite* part : cell->getTouchableSprites()) {
        getCollectionView()->removeInteligentSprite(part);
    }
}

void LevelsCreateMy::willDeleteCell(SPCollectionView*, SPCollectionViewCell* cell) {
    if (auto* card = dynamic_cast<LevelCreatedCell*>(cell)) {
        // The sprites leave the touch routing while the card still has them; cleanUp then lets go
        // of the level.
        removeTouchables(card);
        card->cleanUp();
    }
}

// Returns the room to keep free after the cards, which the show-name question fills. Signed out,
// it returns 0 and hides a question made earlier, testing the member directly so that none is
// created just to be hidden. Signed in, the question is placed with its centre half its height
// above the container's bottom, so a height of 300 puts it at 150 and reserves 300.
float LevelsCreateMy::getSeperatorAfter(SPCollectionView*, int) {
    if (!signedIn()) {
        if (fbShowNameTrigger_ != nullptr) {
            fbShowNameTrigger_->setVisible(false);
        }
        return 0;
    }
    FbShowNameTrigger* trigger = getFbShowNameTrigger();
    trigger->setVisible(true);
    trigger->setPosition(0.5f * getContentSize().width, 0.5f * trigger->getContentSize().height);
    return trigger->getContentSize().height;
}

// Touches.

bool LevelsCreateMy::inteligentSpriteEnableTouch(SPCollectionView*, Sprite* sprite,
                                                 SPCollectionViewCell* cell) {
    auto* card = dynamic_cast<LevelCreatedCell*>(cell);
    // The background of a selected card refuses touches, while its buttons still take them.
    return card == nullptr || sprite != card->getGridBackground() || !card->getIsActive();
}

void LevelsCreateMy::inteligentSpriteStateOnFocus(SPCollectionView*, Sprite* sprite,
                                                  SPCollectionViewCell* cell) {
    if (auto* card = dynamic_cast<LevelCreatedCell*>(cell)) {
        card->setInteligentOnFocus(sprite);
    }
}

void LevelsCreateMy::inteligentSpriteStateLooseFocus(SPCollectionView*, Sprite* sprite,
                                                     SPCollectionViewCell* cell) {
    if (auto* card = dynamic_cast<LevelCreatedCell*>(cell)) {
        card->setInteligentLostFocus(sprite);
    }
}

void LevelsCreateMy::inteligentSpriteStateOnDidSelect(SPCollectionView*, Sprite* sprite,
                                                      SPCollectionViewCell* cell) {
    auto* card = dynamic_cast<LevelCreatedCell*>(cell);
    // The card answers false while an earlier tap's bounce is running, so a quick second tap
    // doesn't trigger the action twice.
    if (card != nullptr && card->setInteligentOnDidSelect(sprite)) {
        didSelectButton(card, sprite);
    }
}

void LevelsCreateMy::deselectOthers(LevelCreatedCell* keep) {
    for (SPCollectionViewCell* cell : getCollectionView()->getCells()) {
        auto* card = dynamic_cast<LevelCreatedCell*>(cell);
        if (card != nullptr && card != keep && card->getIsActive()) {
            card->setActive(false);
        }
    }
}

// Changes the item and the card at once without waiting for a server, and returns the new state
// for the caller to send. An unliked level with 7 likes becomes liked with 8; a second tap brings
// back 7.
int LevelsCreateMy::flipLike(LevelCreatedCell* cell) {
    LevelCreatedItem* item = cell->getLevelItem();
    int liked = item->getIsLiked() != 0 ? 0 : 1;
    item->setIsLiked(liked);
    item->addLikedCount(liked != 0 ? 1 : -1);
    cell->setIsLiked(liked);
    cell->setLikedCount(item->getLikedCount());
    return liked;
}

// Works out what a tap means by comparing the touched sprite with the card's parts. The create
// card is handled first, because its background means opening the editor while that of a level
// card means selecting it.
void LevelsCreateMy::didSelectButton(LevelCreatedCell* cell, Sprite* part) {
    LevelCreatedItem* item = cell->getLevelItem();
    if (item == nullptr) {
        return;
    }
    if (part == cell->getGridBackground() && item->getIsCreateLevel() != 0) {
        // The comparison is strict: a signed-out player holding exactly SIGNED_OUT_LIMIT levels
        // can still open the editor, and with one more is asked to log in.
        if (!signedIn() && getDataModel()->getLevelsCount() > SIGNED_OUT_LIMIT) {
            getPleaseLoginBar()->indicateNeedToLogin(nullptr);
        } else {
            openEditor();
        }
        return;
    }
    if (part == cell->getGridBackground()) {
        if (!cell->getIsActive()) {
            cell->setActive(true);
            deselectOthers(cell);
        }
    } else if (part == cell->getLikeButton()) {
        if (item->isPublished() && signedIn()) {
            int liked = flipLike(cell);
            getDataModel()->updateDataLevelStatus(item->getLevelId(), LEVEL_UPDATE::LIKED, liked);
        } else {
            getPleaseLoginBar()->indicateNeedToLogin(nullptr);
        }
    } else if (part == cell->getDeleteButton()) {
        cell->setConfirmDeleteActive(true);
    } else if (part == cell->getYesButton()) {
        cell->setConfirmDeleteActive(false);
        // Steps back over the create card: the card at item 3 removes the store's level 2. The
        // store then reports the removal, and the cell goes in levelsCreateModelDidRemoveLevel.
        getDataModel()->removeLevelAtIndex(cell->getItemIndex() - 1);
    } else if (part == cell->getNoButton()) {
        // Answering no leads back to the selected state with its buttons, not to the resting card.
        cell->setActive(true);
    } else if (part == cell->getShareButton()) {
        shareLevel(item);
    } else if (part == cell->getPlayButton()) {
        playLevel(cell);
    }
}

// Connection is checked before sign-in, so an offline player sees the connection notice and not
// the login bar. A level that is unpublished or has no id can't be linked to, and the tap then
// does nothing.
void LevelsCreateMy::shareLevel(LevelCreatedItem* item) {
    if (!online()) {
        showNoConnection();
        return;
    }
    if (!signedIn()) {
        getPleaseLoginBar()->indicateNeedToLogin(nullptr);
        return;
    }
    if (!item->isPublished() || item->getLevelId().empty()) {
        return;
    }
    AnalitycsManager::logEvent("FIRST_LEVEL_CREATOR", "FRIENDS_INVITE_FROM_MENU", "yes", 0);
    FacebookService* facebook = FacebookService::getInstance();
    // Set before the invitation goes out, so that the store is the listener when an answer comes.
    // The service can't be null here, since signedIn has just answered true.
    facebook->setListener(getDataModel());
    facebook->inviteFriends(FacebookLinks::invitationLink(item->getLevelId()),
                            FacebookLinks::invitationPreviewImage());
}

// Prepares the play screen with two listeners: this screen hears of a completed level, and the
// card hears when the play screen is removed.
LevelCreatorPlayLevel* LevelsCreateMy::playerFor(LevelCreatedCell* cell) {
    LevelCreatorPlayLevel* player = LevelCreatorPlayLevel::create();
    if (player == nullptr) {
        return nullptr;
    }
    player->setCurrentLevel(cell->getLevelItem());
    player->setLoadAfterTransition(true);
    player->setLevelPlayDelegate(this);
    player->setDelegate(cell);
    return player;
}

void LevelsCreateMy::playLevel(LevelCreatedCell* cell) {
    LevelCreatorPlayLevel::pushInNewScene(playerFor(cell));
}

void LevelsCreateMy::didTap(SPScrollView*, engine::Touch*) {
    for (SPCollectionViewCell* cell : getCollectionView()->getCells()) {
        auto* card = dynamic_cast<LevelCreatedCell*>(cell);
        if (card != nullptr && card->getIsActive()) {
            card->setActive(false);
            // Selecting a card deselects the others, so at most one is active and the search can
            // stop.
            return;
        }
    }
}

void LevelsCreateMy::didScrollViewContainerSetPosition(SPScrollView*, Vec2 position) {
    float d = position.y - getCollectionView()->getContentSize().height;
    if (pleaseLoginBar_ != nullptr && pleaseLoginBar_->isShown()) {
        // The bar follows only a pull past either end, not the scrolling through the list.
        SPCollectionView* view = getCollectionView();
        // Beyond the larger of the two limits the bar moves by a fifth of the excess, so a pull 50
        // past it lifts the bar by 10. Otherwise it follows d downwards when d is negative and
        // rests at its show point when it isn't.
        const float pastEnd = position.y - std::max(view->getMaxBottom(), view->getMaxTop());
        const float shift = pastEnd > 0 ? 0.2f * pastEnd : std::min(d, 0.0f);
        pleaseLoginBar_->setPositionY(pleaseLoginBar_->getShowPoint().y + shift);
    }
    // Each hundredth of the screen's height adds 17.5: on a height of 1000, d = 50 gives 87, and
    // full opacity comes at about 146. The cap at 255 has to come before the cast, as a larger
    // value doesn't fit in eight bits.
    float opacity = std::max(d, 0.0f) * 100 / getContentSize().height * 17.5f;
    getTopScrollLine()->setOpacity(static_cast<uint8_t>(std::min(opacity, 255.0f)));
}

void LevelsCreateMy::openEditor() {
    LevelCreateComposer* composer = LevelCreateComposer::create();
    if (composer == nullptr) {
        return;
    }
    // The editor works on this screen's own store, so a level added there is reported here through
    // levelsCreateModelDidAddLevel.
    composer->setLevelsStore(getDataModel());
    pushScreen(composer, -1, -1, nullptr);
}

// Loading and the store's news.

void LevelsCreateMy::customTransitionWillStart(engine::TransitionScene* transition) {
    if (transition == nullptr) {
        return;
    }
    if (transition->getTag() == RETURN_FROM_SAVED_TAG) {
        if (SPCollectionViewCell* newest = getCollectionView()->getCellAt(0, 1)) {
            // Shrunk before the transition starts so the card isn't seen at full size;
            // customTransitionDidFinished then lets it appear. Item 1 is the first level after the
            // create card.
            newest->setScale(0);
        }
        return;
    }
    if (transition->getTag() != OPEN_TRANSITION_TAG) {
        return;
    }
    if (!signedIn()) {
        reloadPleaseLoginText(false);
        getPleaseLoginBar()->setShow(false, nullptr);
    }
    // From now on movements of the container reach didScrollViewContainerSetPosition.
    getCollectionView()->setScollViewContainerDelegate(this);
}

void LevelsCreateMy::customTransitionDidFinished(engine::TransitionScene* transition) {
    // Both follow-ups below wait for a count of exactly 2, so other reports of a transition are
    // passed over.
    if (transition == nullptr || transitionActionCount(transition) != 2) {
        return;
    }
    if (transition->getTag() == RETURN_FROM_SAVED_TAG) {
        SPCollectionViewCell* newest = getCollectionView()->getCellAt(0, 1);
        if (newest != nullptr) {
            // Touches stay off until the card has finished appearing; its callback turns them on
            // again. Without a card there is no callback, hence the null check before this.
            getCollectionView()->setTouchEnabled(false);
            newest->animationAppearCell([this] { getCollectionView()->setTouchEnabled(true); });
        }
        return;
    }
    if (transition->getTag() == OPEN_TRANSITION_TAG) {
        loadLevels();
    }
}

// Signed out or offline there is no reply to wait for, so the screen joins the store and shows
// what it holds. Otherwise pending local changes are sent first, and the cards come once the wait
// is over.
void LevelsCreateMy::loadLevels() {
    LevelsMyDataModel* store = getDataModel();
    if (!signedIn() || !online()) {
        store->setDataDelegate(this);
        levelsDataDidChange(store);
        return;
    }
    reloadData();
    waitForServerLevels();
}

// The screen becomes the store's delegate only when the wait ends, and then draws the list itself.
// Giving up marks the reply as received, so a timeout shows whatever the store has by then.
void LevelsCreateMy::waitForServerLevels() {
    LevelsMyDataModel* store = getDataModel();
    // With an empty Facebook id no request goes out; the rounds' limit ends the wait.
    waitFor([store] { return store->getLevelsGetHttpModel()->getDidGetResponse(); },
            [store] { store->getLevelsGetHttpModel()->setDidGetResponse(true); },
            [this, store] {
                store->setDataDelegate(this);
                levelsDataDidChange(store);
            });
}

// Polls answered once a frame and runs done when it turns true. The loading animation counts the
// rounds, and past WAIT_CYCLES it calls giveUp, which must make answered true: the poll then ends
// the same way as after a real reply. The scheduled function keeps copies of the callbacks, since
// the references passed in end with this call.
void LevelsCreateMy::waitFor(const std::function<bool()>& answered,
                             const std::function<void()>& giveUp,
                             const std::function<void()>& done) {
    LoadingLayer* loading = getLoading();
    loading->runAnimation([answered, giveUp](int cycles) {
        if (cycles > WAIT_CYCLES && !answered()) {
            giveUp();
        }
    });
    // The list shows on the frame after its reply; the dots only fill the wait.
    schedule(
        [this, loading, answered, done](float) {
            if (!answered()) {
                return;
            }
            // Stops the poll before done runs, so done can't be called again on the next frame.
            // Both waits share this key.
            unschedule(WAIT_KEY);
            loading->stopAnimation(true, {});
            done();
        },
        0, WAIT_KEY);
}

// Despite the name, a signed-in call draws nothing: it has the store publish what is unpublished,
// withdraw what was removed and work through its queued requests. Only the signed-out branch shows
// the cards.
void LevelsCreateMy::reloadData() {
    LevelsMyDataModel* store = getDataModel();
    if (!signedIn()) {
        levelsDataDidChange(store);
        return;
    }
    store->publishNotPublishedLevels();
    store->unpublishRemovedLevels();
    store->getLevelsRequestsDataModel()->checkForRequestQueue(0);
}

void LevelsCreateMy::showCards() {
    SPCollectionView* view = getCollectionView();
    view->reloadData();
    view->scrollToTop();
    // Brings the visible flags up to date after the scroll, as the loop below relies on them to
    // choose the cards to animate.
    view->visibilityUpdate();
    for (SPCollectionViewCell* cell : view->getCells()) {
        if (!cell->isVisible()) {
            continue;
        }
        cell->setScale(0);
        // Cards appear one after another by item index: the create card at once, item 4 after 0.3
        // seconds. The action runs on the cell it captures, so it doesn't need a reference of its
        // own.
        cell->runAction(engine::Sequence::create(
            {engine::Delay::create(APPEAR_STEP * static_cast<float>(cell->getItemIndex())),
             engine::CallFunction::create([cell] { cell->animationAppearCell(nullptr); })}));
    }
}

void LevelsCreateMy::levelsDataDidChange(LevelsCreatedModel*) {
    showCards();
}

void LevelsCreateMy::levelsCreateModelDidAddLevel(LevelsCreatedModel*) {
    getCollectionView()->reloadData();
    getDataModel()->publishNotPublishedLevels();
    // The count has changed and may have crossed SIGNED_OUT_LIMIT, which decides the bar's text.
    reloadPleaseLoginText(true);
}

void LevelsCreateMy::levelsCreateModelDidRemoveLevel(LevelsCreatedModel*, int index) {
    // The store counts without the create card, so its level 2 is the cell at item 3. The login
    // text is refreshed after the cell's removal has finished.
    getCollectionView()->deleteCellAtIndex(0, index + 1, true,
                                           [this] { reloadPleaseLoginText(true); });
}

// Searches the cells the collection holds now, without looking at their visible flag, and returns
// null when none carries the id. Cards without an item are passed over.
LevelCreatedCell* LevelsCreateMy::visibleCellWithLevel(const std::string& levelId) {
    for (SPCollectionViewCell* cell : getCollectionView()->getCells()) {
        auto* card = dynamic_cast<LevelCreatedCell*>(cell);
        if (card != nullptr && card->getLevelItem() != nullptr &&
            card->getLevelItem()->getLevelId() == levelId) {
            return card;
        }
    }
    return nullptr;
}

// The card is looked up by the local id and its item then takes the new one, so later likes,
// shares and look-ups from this card use the published id.
void LevelsCreateMy::levelsCreatedDidPublishLevel(std::string localId, std::string levelId) {
    if (LevelCreatedCell* card = visibleCellWithLevel(localId)) {
        card->getLevelItem()->setIsPublished(1);
        card->getLevelItem()->setLevelId(levelId);
    }
}

// Told once per visit, as the list publishes again each time.
void LevelsCreateMy::levelsCreatedDidNotPublishLevel(std::string /*localId*/) {
    if (!publishRefusalShown_) {
        publishRefusalShown_ = true;
        engine::MessageBox::show(PUBLISH_REFUSED_TEXT, PUBLISH_REFUSED_TITLE);
    }
}

void LevelsCreateMy::levelsCreatedModelDidLoginToFacebook(bool success) {
    if (!success) {
        return;
    }
    for (SPCollectionViewCell* cell : getCollectionView()->getCells()) {
        // Shrinks the old cards away at once; showCards brings the list back when the wait ends.
        cell->setScale(0);
    }
    LevelsMyDataModel* store = getDataModel();
    getPleaseLoginBar()->setHidden(true, [this, store] {
        // Detached before preload so that changes during loading don't redraw the list;
        // waitForServerLevels attaches the screen again.
        store->setDataDelegate(nullptr);
        store->preload();
        waitForServerLevels();
    });
}

void LevelsCreateMy::didSelectFacebookLogin() {
    if (!online()) {
        showNoConnection();
        return;
    }
    FacebookService* facebook = FacebookService::getInstance();
    if (facebook == nullptr || facebook->isLoggedIn()) {
        return;
    }
    // The store listens for the login's outcome, and this screen learns of it through
    // levelsCreatedModelDidLoginToFacebook.
    facebook->setListener(getDataModel());
    facebook->login({"user_friends"});
}

void LevelsCreateMy::reloadPleaseLoginText(bool animated) {
    if (signedIn() || pleaseLoginBar_ == nullptr) {
        return;
    }
    bool many = getDataModel()->getLevelsCount() > SIGNED_OUT_LIMIT;
    pleaseLoginBar_->setTitle(many ? MORE_TEXT : LOGIN_TEXT, animated);
}

void LevelsCreateMy::didSelectFbShowNameYes() {
    onShowName(true);
}

void LevelsCreateMy::didSelectFbShowNameNo() {
    onShowName(false);
}

void LevelsCreateMy::onShowName(bool show) {
    if (!online()) {
        // A separate notice that removes itself, not the shared layer that showNoConnection keeps.
        // The return leaves the trigger's setting as it was.
        CheckInternetLayer* notice = CheckInternetLayer::create();
        notice->setAutoRemove(true);
        addChild(notice, 999999);
        notice->setActive(true, true);
        return;
    }
    getFbShowNameTrigger()->setDisableFbName(!show);
    if (!signedIn()) {
        return;
    }
    LevelUpdateHttpModel* request = LevelUpdateHttpModel::create();
    // Kept alive until the screen is destroyed, since the reply comes after this method has
    // returned. Each answer given while signed in adds another request to the list.
    request->retain();
    nameRequests_.push_back(request);
    request->performHttpRequest(NAME_UPDATE_ID, FacebookService::getInstance()->getUserID(),
                                LEVEL_UPDATE::SHOW_NAME, show ? 1 : 0);
}

// Counts a play only for a published level of a signed-in player. The item, the store and the card
// are updated in turn; if no cell holds the level any more, the first two still are.
void LevelsCreateMy::didCompleteLevel(LevelCreatedItem* item) {
    if (item == nullptr || !signedIn() || !item->isPublished()) {
        return;
    }
    item->addPlayedCount(1);
    getDataModel()->updateDataLevelStatus(item->getLevelId(), LEVEL_UPDATE::PLAYED, 1);
    if (LevelCreatedCell* card = visibleCellWithLevel(item->getLevelId())) {
        card->setPlayedCount(item->getPlayedCount());
    }
}

void LevelsCreateMy::didCompleteLevelAndSelectLike(LevelCreatedItem*) {}

void LevelsCreateMy::onBackButtonPress() {
    // While a scene change can't be accepted the press is ignored, before anything is torn down,
    // so the screen stays usable.
    if (!engine::Director::getInstance().acceptsSceneChange()) {
        return;
    }
    // The poll's callback uses the store, so it has to stop before the store is released.
    unschedule(WAIT_KEY);
    if (dataModel_ != nullptr) {
        // Gives queued requests a last chance to go out while the screen still holds the store.
        dataModel_->getLevelsRequestsDataModel()->checkForRequestQueue(0);
        dataModel_->setDataDelegate(nullptr);
        dataModel_->release();
        // Keeps the destructor from releasing the store a second time.
        dataModel_ = nullptr;
    }
    LevelCreateLayer::onBackButtonPress();
}
