#pragma once

#include "Creator/LevelsCreateMy.h"
#include "Online/Stores/LevelsFBDelegate.h"

class LevelsFBDataModel;
namespace engine {
class Label;
}

// "FRIEND PUZZLES": the levels of the player's Facebook friends (and the player's own),
// loaded from the server each time the screen opens.
class LevelsCreatedFBFriends : public LevelsCreateMy, public LevelsFBDelegate {
public:
    static constexpr int OPEN_TRANSITION_TAG = 2;
    static constexpr const char* PHOTO_TAG = "GET_FACEBOOKE_USER_PHOTO";
    static constexpr const char* EMPTY_TEXT = "NO FRIEND PUZZLES YET.\nINVITE THEM TO PLAY!";

    static LevelsCreatedFBFriends* create();
    ~LevelsCreatedFBFriends() override;
    bool init() override;

    void FBLevelsDataDidChange(LevelsFBDataModel* model) override;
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

    virtual LevelsFBDataModel* getDataFriendsFBModel();
    virtual LumButton* getInviteButton();
    engine::Label* getEmptyLabel();
    void onBackButtonPress() override;

protected:
    LevelsCreatedFBFriends() = default;
    void loadLevels() override;
    void playLevel(LevelCreatedCell* cell) override;

private:
    LevelsFBDataModel* friends_ = nullptr;
    LumButton* inviteButton_ = nullptr;
    engine::Label* emptyLabel_ = nullptr;
};
