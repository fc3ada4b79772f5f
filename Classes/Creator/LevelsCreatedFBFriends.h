/*
 * Declares the friends' variant of the server list, which supplies its own store, author names,
 * play marking and transition check to the base class's hooks and listens to that store as its
 * delegate.
 */
#pragma once

#include "Creator/LevelsServerList.h"
#include "Online/Stores/LevelsFBDelegate.h"

class LevelsFBDataModel;
namespace engine {
class Label;
}

// "FRIEND PUZZLES": the levels of the player's Facebook friends (and the player's own),
// loaded from the server each time the screen opens.
class LevelsCreatedFBFriends : public LevelsServerList, public LevelsFBDelegate {
public:
    // Hides the inherited value of 10: code in this class sees 2, while code in LevelsCreateMy
    // still sees 10.
    static constexpr int OPEN_TRANSITION_TAG = 2;
    static constexpr const char* PHOTO_TAG = "GET_FACEBOOKE_USER_PHOTO";
    static constexpr const char* EMPTY_TEXT = "NO FRIEND PUZZLES YET.\nINVITE THEM TO PLAY!";

    static LevelsCreatedFBFriends* create();
    ~LevelsCreatedFBFriends() override;
    bool init() override;

    void FBLevelsDataDidChange(LevelsFBDataModel* model) override;
    void didCompleteLevel(LevelCreatedItem* item) override;
    SPCollectionViewCell* getCellItem(SPCollectionView* view, int section, int item) override;
    void customTransitionDidFinished(engine::TransitionScene* transition) override;

    virtual LevelsFBDataModel* getDataFriendsFBModel();
    virtual LumButton* getInviteButton();
    engine::Label* getEmptyLabel();
    void onBackButtonPress() override;

protected:
    LevelsCreatedFBFriends() = default;
    LevelsCreatedModel* serverStore() override;
    void loadLevels() override;
    void playLevel(LevelCreatedCell* cell) override;

private:
    // Created on first use and held by one reference, which the destructor gives back.
    LevelsFBDataModel* friends_ = nullptr;
    // The button and the label are children of the layer, which keeps them alive, so the
    // destructor does not release them.
    LumButton* inviteButton_ = nullptr;
    engine::Label* emptyLabel_ = nullptr;
};
