#pragma once

#include "Community/LevelCreatorPlayLevel.h"
#include "Creator/LevelCreateLayer.h"
#include "Online/Stores/LevelsMyModelDelegate.h"
#include "Shell/CustomTransitionDelegate.h"
#include "Space/Views/SPCollectionViewDelegate.h"
#include "Space/Views/SPInteligentSpritesDelegate.h"
#include "Space/Views/SPScrollViewContainerDelegate.h"
#include "Space/Views/SPScrollViewEventsDelegate.h"

#include <functional>
#include <string>
#include <vector>

class CheckInternetLayer;
class FbShowNameTrigger;
class LevelCreatedCell;
class LevelCreatedItem;
class LevelsCreatedModel;
class LevelsMyDataModel;
class LevelUpdateHttpModel;
class PleaseLoginFb;
class SPCollectionView;

// The player's own puzzles as cards: the create-level card, then the stored levels newest
// first. Signed out, a login bar invites a Facebook login (and ten levels need it); signed
// in, a show-my-name switch sits below the cards. Each reload publishes pending levels,
// retries deletions and flushes the counter updates. The friends' and favourites' lists
// derive from it through LevelsServerList.
class LevelsCreateMy : public LevelCreateLayer,
                       public SPCollectionViewDelegate,
                       public SPInteligentSpritesDelegate,
                       public LevelsMyModelDelegate,
                       public CustomTransitionDelegate,
                       public SPScrollViewContainerDelegate,
                       public SPScrollViewEventsDelegate,
                       public FriendLevelPlayDelegate {
public:
    static constexpr int OPEN_TRANSITION_TAG = 10;
    static constexpr int RETURN_FROM_SAVED_TAG = 14;
    static constexpr int SCREEN_TAG = 61;
    static constexpr int SIGNED_OUT_LIMIT = 9;
    // Rounds of the waiting indicator (1.5 s each) before a list stops waiting.
    static constexpr int WAIT_CYCLES = 20;
    static constexpr const char* WAIT_KEY = "list.wait";
    static constexpr const char* LOGIN_TEXT = "LOG IN TO FACEBOOK";
    static constexpr const char* MORE_TEXT = "TO CREATE MORE\nLOG IN TO FACEBOOK";

    static LevelsCreateMy* create();
    ~LevelsCreateMy() override;
    bool init() override;

    virtual void reloadData();
    using LumLayer::didSelectButton;
    virtual void didSelectButton(LevelCreatedCell* cell, engine::Sprite* part);
    void didCompleteLevel(LevelCreatedItem* item) override;
    void didCompleteLevelAndSelectLike(LevelCreatedItem* item) override;

    void didTap(SPScrollView* view, engine::Touch* touch) override;
    void didScrollViewContainerSetPosition(SPScrollView* view, engine::Vec2 position) override;
    void customTransitionDidFinished(engine::TransitionScene* transition) override;
    void customTransitionWillStart(engine::TransitionScene* transition) override;

    void levelsCreateModelDidAddLevel(LevelsCreatedModel* model) override;
    void levelsCreateModelDidRemoveLevel(LevelsCreatedModel* model, int index) override;
    void levelsDataDidChange(LevelsCreatedModel* model) override;
    void levelsCreatedModelDidLoginToFacebook(bool success) override;
    void levelsCreatedDidPublishLevel(std::string localId, std::string levelId) override;
    void levelsCreatedDidNotPublishLevel(std::string localId) override;
    static constexpr const char* PUBLISH_REFUSED_TEXT =
        "The server refused this puzzle, so your friends cannot see it.";
    static constexpr const char* PUBLISH_REFUSED_TITLE = "Not published";

    void inteligentSpriteStateOnFocus(SPCollectionView* view, engine::Sprite* sprite,
                                      SPCollectionViewCell* cell) override;
    void inteligentSpriteStateLooseFocus(SPCollectionView* view, engine::Sprite* sprite,
                                         SPCollectionViewCell* cell) override;
    void inteligentSpriteStateOnDidSelect(SPCollectionView* view, engine::Sprite* sprite,
                                          SPCollectionViewCell* cell) override;
    bool inteligentSpriteEnableTouch(SPCollectionView* view, engine::Sprite* sprite,
                                     SPCollectionViewCell* cell) override;

    int getNumberOfSections(SPCollectionView* view) override;
    int getNumberOfItems(SPCollectionView* view, int section) override;
    engine::Size getCellSize(SPCollectionView* view) override;
    SPCollectionViewCell* getCellItem(SPCollectionView* view, int section, int item) override;
    void willDeleteCell(SPCollectionView* view, SPCollectionViewCell* cell) override;
    float getSeperatorAfter(SPCollectionView* view, int section) override;

    virtual LevelsMyDataModel* getDataModel();
    SPCollectionView* getCollectionView();
    PleaseLoginFb* getPleaseLoginBar();
    engine::Sprite* getTopScrollLine();
    CheckInternetLayer* getNoConnectionLayer();
    FbShowNameTrigger* getFbShowNameTrigger();

    void didSelectFacebookLogin();
    void didSelectFbShowNameYes();
    void didSelectFbShowNameNo();
    void reloadPleaseLoginText(bool animated);
    void onBackButtonPress() override;

protected:
    LevelsCreateMy() = default;
    static bool signedIn();
    static bool online();
    void showNoConnection();
    // Reloads the view and pops the visible cards in one after another.
    void showCards();
    void deselectOthers(LevelCreatedCell* keep);
    // Registers the card's parts with the view for touches.
    void addTouchables(LevelCreatedCell* cell);
    void removeTouchables(LevelCreatedCell* cell);
    LevelCreatedCell* visibleCellWithLevel(const std::string& levelId);
    // Flips the like, moves the count by one and shows both on the card.
    static int flipLike(LevelCreatedCell* cell);
    // Runs the waiting indicator until `answered` holds, giving up after WAIT_CYCLES rounds
    // by calling `giveUp`; then `done`.
    void waitFor(const std::function<bool()>& answered, const std::function<void()>& giveUp,
                 const std::function<void()>& done);
    void openEditor();
    virtual void shareLevel(LevelCreatedItem* item);
    virtual void playLevel(LevelCreatedCell* cell);
    // A player on the card's level that reports to this screen and tells the card when it
    // goes; the caller marks what kind of list it came from and pushes it.
    LevelCreatorPlayLevel* playerFor(LevelCreatedCell* cell);
    // The first load, at the end of the opening slide.
    virtual void loadLevels();

private:
    void waitForServerLevels();
    void onShowName(bool show);
    LevelsMyDataModel* dataModel_ = nullptr;
    SPCollectionView* collectionView_ = nullptr;
    PleaseLoginFb* pleaseLoginBar_ = nullptr;
    engine::Sprite* topScrollLine_ = nullptr;
    CheckInternetLayer* noConnectionLayer_ = nullptr;
    FbShowNameTrigger* fbShowNameTrigger_ = nullptr;
    std::vector<LevelUpdateHttpModel*> nameRequests_;
    bool publishRefusalShown_ = false;
};
