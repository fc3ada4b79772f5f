/*
 * Declares the favourites screen as a LevelsServerList that also listens to its own store. The
 * base class supplies the list and the play flow, and the overrides choose the store, the card
 * buttons and what happens when a level is finished, shared or removed.
 */
#pragma once

#include "Creator/LevelsServerList.h"
#include "Online/Stores/LevelsFavouritesDelegate.h"

class LevelsFavouritesDataModel;
namespace engine {
class Label;
}

// "MY FAVORITES": the levels the player marked, loaded from the server each time the
// screen opens, with the count of used favourite slots.
class LevelCreateFavourites : public LevelsServerList, public LevelsFavouritesDelegate {
public:
    // The opener has to put this tag on its transition, because the end of a transition with this
    // tag is what starts the first load.
    static constexpr int OPEN_TRANSITION_TAG = 17;

    static LevelCreateFavourites* create();
    ~LevelCreateFavourites() override;
    bool init() override;

    void favouritesLevelsDataDidChange(LevelsFavouritesDataModel* model) override;
    void didCompleteLevel(LevelCreatedItem* item) override;
    void didCompleteLevelAndSelectFavourite(LevelCreatedItem* item) override;
    SPCollectionViewCell* getCellItem(SPCollectionView* view, int section, int item) override;
    void customTransitionDidFinished(engine::TransitionScene* transition) override;

    virtual LevelsFavouritesDataModel* getDataFavouritesModel();
    virtual engine::Sprite* getNoFavouritesYet();
    virtual engine::Label* getSlotsLabel();
    void updateSlotsLabel();
    void fitTitleBeforeSlots();
    void onBackButtonPress() override;

protected:
    LevelCreateFavourites() = default;
    LevelsCreatedModel* serverStore() override;
    void didSelectOwnPart(LevelCreatedCell* cell, engine::Sprite* part) override;
    void loadLevels() override;
    void playLevel(LevelCreatedCell* cell) override;
    void shareLevel(LevelCreatedItem* item) override;

private:
    void removeFavourite(LevelCreatedCell* cell);
    void showEmptyWhenNoCardLeft();
    void askToSignInForSharing(const std::string& levelId);
    void inviteFor(const std::string& levelId);
    // Owned: created on first use by getDataFavouritesModel and released in the destructor.
    LevelsFavouritesDataModel* favourites_ = nullptr;
    engine::Sprite* noFavouritesYet_ = nullptr;
    engine::Label* slotsLabel_ = nullptr;
    // The card whose level is being played.
    LevelCreatedCell* playingCell_ = nullptr;
};
