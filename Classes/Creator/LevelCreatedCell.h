#pragma once

#include "Community/LevelCretorPlayDelegate.h"
#include "Space/Views/SPCollectionViewCell.h"

#include <vector>

class BoardMini;
class LevelCreatedItem;
class SPURLImage;

namespace engine {
class Label;
class SpriteBatchNode;
} // namespace engine

// The card of a player-made level in the lists of the creative lounge: a square in the
// level's colour with its mini board, the like and play counters, the is-new mark and the
// author's photo; selected, it shows play and like (and the buttons the screen asked for)
// over a dark veil; confirming, a question with yes and no. The create-level card shows
// only its plus button. Parts are made on first use; screens ask for the optional buttons
// (delete, share, remove) they want the card to have.
class LevelCreatedCell : public SPCollectionViewCell, public LevelCretorPlayDelegate {
public:
    static LevelCreatedCell* create();
    ~LevelCreatedCell() override;

    void updateContent() override;
    // A card that comes into view draws the counters and mini board it was given meanwhile.
    void setVisible(bool visible) override;

    // Retains the item until `cleanUp` or the end of the cell.
    void setLevelInfo(LevelCreatedItem* item);
    LevelCreatedItem* getLevelItem() const { return levelItem_; }
    void setActive(bool active);
    bool getIsActive() const { return isActive_; }
    void setConfirmDeleteActive(bool active);
    bool getConfirmDelete() const { return confirmDelete_; }
    void setConfirmUnfavouriteActive(bool active);
    bool getConfirmUnfavourite() const { return confirmUnfavourite_; }
    void setIsLiked(int liked);
    void setLikedCount(int count);
    void setPlayedCount(int count);
    void setIsNew(int isNew);
    void setIsCompleted(int completed);
    // Asks for the author's photo once the item names an author and none has arrived yet.
    void tryToLoadFacebookUserImage();
    bool isShareLevelAvailable() const { return shareButton_ != nullptr; }
    // Lets go of the item; the screens call it when they discard the cell.
    void cleanUp();

    // Touch feedback for the parts the collection routes touches to: a part under a resting
    // finger dims; a tap on a part (or on the create-level card) bounces it first and is
    // refused, answering false, while that bounce runs. A tap on a level's card is taken at
    // once.
    void setInteligentOnFocus(engine::Sprite* sprite);
    void setInteligentLostFocus(engine::Sprite* sprite);
    bool setInteligentOnDidSelect(engine::Sprite* sprite);
    // The card and the buttons it has, for the collection's touch routing.
    std::vector<engine::Sprite*> getTouchableSprites() const;

    void LevelCreatorPlayLevelIsRemoved(engine::Ref* sender) override;

    engine::Sprite* getGridBackground();
    engine::Sprite* getGrid();
    engine::Sprite* getPlayButton();
    engine::Sprite* getLikeButton();
    engine::Sprite* getDeleteButton();
    engine::Sprite* getCreateLevelButton();
    engine::Sprite* getShareButton();
    engine::Sprite* getYesButton();
    engine::Sprite* getNoButton();
    engine::Sprite* getRemoveButton();
    engine::Sprite* getLikedIcon();
    engine::Sprite* getPlayedIcon();
    engine::Sprite* getIsNewIcon();
    BoardMini* getBoard();
    engine::Sprite* getActiveOverlay();
    engine::Label* getLikedLabel();
    engine::Label* getPlayedLabel();
    engine::Label* getDeleteConfirmLabel();
    engine::SpriteBatchNode* getIconsBatchNode();
    SPURLImage* getUserPhoto();

    // The card's colour for a level colour; colour 2's for none or an unknown one.
    static engine::Color3B getColorBy(int color);

protected:
    LevelCreatedCell() = default;

private:
    engine::Sprite* sheetPart(engine::Sprite*& part, const char* frame, bool visible);
    engine::Label* counterLabel(engine::Label*& label);
    void layOut();
    void layOutCounters();
    void layOutConfirmation();
    bool confirming() const;
    bool isCreateLevelCard() const;
    bool isLevelCard() const;
    // What a part made now starts as.
    bool showsSelection() const;
    bool showsCounters() const;
    void showConfirmation(bool active, bool unfavourite);
    void refreshVisibility();
    void drawWhenShown(unsigned parts);
    void drawPending();
    void releaseDrawn();
    float cellWidth() const;
    float cardSide() const;

    bool isActive_ = false;
    bool confirmDelete_ = false;
    bool confirmUnfavourite_ = false;
    bool isNewShown_ = false;
    int likedCount_ = 0;
    int playedCount_ = 0;
    int completed_ = 0;
    // What waits for the card to be shown.
    unsigned pending_ = 0;
    LevelCreatedItem* levelItem_ = nullptr;
    engine::Sprite* gridBackground_ = nullptr;
    engine::Sprite* grid_ = nullptr;
    engine::Sprite* playButton_ = nullptr;
    engine::Sprite* likeButton_ = nullptr;
    engine::Sprite* deleteButton_ = nullptr;
    engine::Sprite* createLevelButton_ = nullptr;
    engine::Sprite* shareButton_ = nullptr;
    engine::Sprite* yesButton_ = nullptr;
    engine::Sprite* noButton_ = nullptr;
    engine::Sprite* removeButton_ = nullptr;
    engine::Sprite* likedIcon_ = nullptr;
    engine::Sprite* playedIcon_ = nullptr;
    engine::Sprite* isNewIcon_ = nullptr;
    BoardMini* board_ = nullptr;
    engine::Sprite* activeOverlay_ = nullptr;
    engine::Label* likedLabel_ = nullptr;
    engine::Label* playedLabel_ = nullptr;
    engine::Label* deleteConfirmLabel_ = nullptr;
    engine::SpriteBatchNode* iconsBatchNode_ = nullptr;
    SPURLImage* userPhoto_ = nullptr;
};
