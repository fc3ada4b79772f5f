#pragma once

#include "Creator/LevelsCreateMy.h"
#include "Online/Stores/LevelsFavouritesDelegate.h"

class LevelsFavouritesDataModel;
namespace engine {
class Label;
}

// "MY FAVORITES": the levels the player marked, loaded from the server each time the
// screen opens, with the count of used favourite slots.
class LevelCreateFavourites : public LevelsCreateMy, public LevelsFavouritesDelegate {
public:
    static constexpr int OPEN_TRANSITION_TAG = 17;

    static LevelCreateFavourites* create();
    ~LevelCreateFavourites() override;
    bool init() override;

    void favouritesLevelsDataDidChange(LevelsFavouritesDataModel* model) override;
    void didBecomeVisible(SPCollectionView* view, int section, int item) override;
    void didCompleteLevel(LevelCreatedItem* item) override;
    void didCompleteLevelAndSelectLike(LevelCreatedItem* item) override;
    void didCompleteLevelAndSelectFavourite(LevelCreatedItem* item) override;

    int getNumberOfItems(SPCollectionView* view, int section) override;
    SPCollectionViewCell* getCellItem(SPCollectionView* view, int section, int item) override;
    float getSeperatorAfter(SPCollectionView*, int) override { return 0; }
    using LevelsCreateMy::didSelectButton;
    void didSelectButton(LevelCreatedCell* cell, engine::Sprite* part) override;
    void reloadData() override {}
    void customTransitionWillStart(engine::TransitionScene*) override {}
    void customTransitionDidFinished(engine::TransitionScene* transition) override;

    virtual LevelsFavouritesDataModel* getDataFavouritesModel();
    virtual engine::Sprite* getNoFavouritesYet();
    virtual engine::Label* getSlotsLabel();
    void updateSlotsLabel();
    void onBackButtonPress() override;

protected:
    LevelCreateFavourites() = default;
    void loadLevels() override;
    void playLevel(LevelCreatedCell* cell) override;
    void shareLevel(LevelCreatedItem* item) override;

private:
    void removeFavourite(LevelCreatedCell* cell);
    void showEmptyWhenNoCardLeft();
    void askToSignInForSharing(const std::string& levelId);
    void inviteFor(const std::string& levelId);
    LevelsFavouritesDataModel* favourites_ = nullptr;
    engine::Sprite* noFavouritesYet_ = nullptr;
    engine::Label* slotsLabel_ = nullptr;
    // The card whose level is being played.
    LevelCreatedCell* playingCell_ = nullptr;
};
