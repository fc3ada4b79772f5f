#pragma once

#include "Creator/LevelsCreateMy.h"

#include <functional>

// The base of the lists of levels the server keeps (friends', favourites): the cards are the
// store's levels with their authors' photos, without the create-level card and the show-name
// switch; a level played from a card reports its like and favourite to the store.
class LevelsServerList : public LevelsCreateMy {
public:
    void didBecomeVisible(SPCollectionView* view, int section, int item) override;
    void didCompleteLevelAndSelectLike(LevelCreatedItem* item) override;
    void didCompleteLevelAndSelectFavourite(LevelCreatedItem* item) override;
    int getNumberOfItems(SPCollectionView* view, int section) override;
    float getSeperatorAfter(SPCollectionView*, int) override { return 0; }
    void reloadData() override {}
    void customTransitionWillStart(engine::TransitionScene*) override {}
    using LevelsCreateMy::didSelectButton;
    // The parts every server list's card has (the card itself, like and play), then the
    // list's own.
    void didSelectButton(LevelCreatedCell* cell, engine::Sprite* part) final;

protected:
    LevelsServerList() = default;

    // The list's store.
    virtual LevelsCreatedModel* serverStore() = 0;
    // A part of a card with a level that is none of the shared ones.
    virtual void didSelectOwnPart(LevelCreatedCell* /*cell*/, engine::Sprite* /*part*/) {}
    using CardSetUp = std::function<void(LevelCreatedCell* cell, LevelCreatedItem* level)>;
    // The title and the backdrop over the cards.
    void setUpList(const char* title, const char* icon);
    // Waits for the store's reply (or gives up on it), then shows the list and takes the
    // view's scroll events; a failed fetch shows the last list with the connection notice.
    template <class Store> void loadServerList(Store* store, const std::function<void()>& show) {
        waitFor([store] { return store->getLevelsHttpRequestModel()->getDidGetResponse(); },
                [store] {
                    store->setFetchFailed(true);
                    store->getLevelsHttpRequestModel()->setDidGetResponse(true);
                },
                [this, store, show] {
                    showServerList(show);
                    if (store->didFetchFail()) {
                        showNoConnection();
                    }
                });
    }
    void showServerList(const std::function<void()>& show);
    // The view's card for the store's level, or a new one: `before` adds the list's own
    // parts before the level shows on it, `after` once it does.
    SPCollectionViewCell* serverCard(SPCollectionView* view, int section, int item,
                                     const CardSetUp& before, const CardSetUp& after);

private:
    // False for a part that is none of the shared ones.
    bool selectSharedPart(LevelCreatedCell* cell, engine::Sprite* part);
};
