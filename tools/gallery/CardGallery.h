#pragma once

#include "Space/Views/SPCollectionViewDelegate.h"

#include "engine/Node.h"

#include <string>
#include <vector>

class LevelCreatedCell;
class LevelCreatedItem;
class SPCollectionView;

namespace engine {
class Scene;
}

// A full-screen collection of level cards in two columns on a themed base layer, fed by
// the items it is given; the gallery program draws it into a PNG for review and the
// benchmarks flick it. Needs the director's screen, content scale and search paths set.
class CardGallery : public engine::Node, public SPCollectionViewDelegate {
public:
    // How a card of the gallery is dressed beyond its item.
    enum class Look {
        Normal,
        Selected,
        SelectedWithDeleteAndShare,
        SelectedWithRemoveAndShare,
        ConfirmingDelete,
        ConfirmingUnfavourite,
    };
    struct Card {
        LevelCreatedItem* item;
        Look look;
    };

    // Takes a reference to every item.
    static CardGallery* create(const std::vector<Card>& cards);
    // A scene holding the gallery, scrolled `offset` points down from the top.
    static engine::Scene* createScene(const std::vector<Card>& cards, float offset);
    ~CardGallery() override;

    // 60 cards: the create-level card, then every state of a level card in turn (own and
    // published or not, liked, favourited, new, completed, long counters, without an author
    // photo, selected with each screen's buttons, confirming, without a colour or a level),
    // on boards from 2 x 2 to 8 x 8 in every colour. Autoreleased items.
    static std::vector<Card> everyState();
    // Published friends' levels of one board size. Autoreleased items.
    static std::vector<Card> uniform(int count, int columns, int rows);
    // A solved level text: a loop around the border and small loops inside, scrambled
    // unless `solved`.
    static std::string levelText(int columns, int rows, int color, int shapeSet, bool solved);

    SPCollectionView* getCollectionView() const { return view_; }
    // Scrolls `offset` points down from the top.
    void scrollTo(float offset);

    int getNumberOfSections(SPCollectionView*) override { return 1; }
    int getNumberOfItems(SPCollectionView*, int) override;
    engine::Size getCellSize(SPCollectionView*) override;
    SPCollectionViewCell* getCellItem(SPCollectionView* view, int section, int item) override;
    void willDeleteCell(SPCollectionView*, SPCollectionViewCell* cell) override;

protected:
    CardGallery() = default;

private:
    bool initWithCards(const std::vector<Card>& cards);
    static void dress(LevelCreatedCell* cell, Look look);

    std::vector<Card> cards_;
    SPCollectionView* view_ = nullptr;
};
