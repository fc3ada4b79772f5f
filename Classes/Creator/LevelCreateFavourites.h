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
    void shareLevel(LevelCreatedItem* item) override;

private:
    void removeFavourite(LevelCreatedCell* cell);
    LevelsFavouritesDataModel* favourites_ = nullptr;
    engine::Sprite* noFavouritesYet_ = nullptr;
    engine::Label* slotsLabel_ = nullptr;
};
