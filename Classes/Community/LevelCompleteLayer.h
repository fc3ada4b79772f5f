#pragma once

#include "engine/Color.h"
#include "engine/Layer.h"

#include <functional>

class LumButton;

namespace engine {
class Sprite;
} // namespace engine

// The community player's completion overlay: a coloured veil over the solved board and a
// row of buttons along the bottom (share, like, invite, favourite) that appear one after
// the other. It also holds the game's logo, which the player shows only on the share
// picture. The player adds it (tag 8) and wires the buttons.
class LevelCompleteLayer : public engine::Layer {
public:
    using Done = std::function<void()>;

    static constexpr int TAG = 8;
    static constexpr int Z_ORDER = 1010;
    static constexpr float PRESENTING_TIME = 1.0f;

    static LevelCompleteLayer* create();
    bool init() override;

    // Which buttons the overlay shows; placing them needs the share flag.
    void setShoButtons(bool share, bool like, bool invite, bool timeChallenge, bool favourite);
    void startPresentation();
    // Fades out, leaves the parent and then calls `done`.
    void removeSelfPresentation(Done done);

    engine::Sprite* getBackground() const { return background_; }
    engine::Color3B getBackgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(engine::Color3B color) { backgroundColor_ = color; }
    bool isPresenting() const { return presenting_; }
    bool showsShare() const { return showShare_; }
    bool showsLike() const { return showLike_; }
    bool showsInvite() const { return showInvite_; }
    bool showsFavourite() const { return showFavourite_; }

    LumButton* getLikeButton();
    LumButton* getShareButton();
    LumButton* getInviteButton();
    LumButton* getFavouriteButton();
    engine::Sprite* getLogo();
    // The buttons made so far, in the order share, like, invite, favourite.
    std::vector<LumButton*> existingButtons() const;

protected:
    LevelCompleteLayer() = default;

private:
    LumButton* makeButton(LumButton*& slot, int tag);
    void placeButtons();

    engine::Sprite* background_ = nullptr;
    engine::Color3B backgroundColor_ = engine::Color3B::BLACK;
    LumButton* shareButton_ = nullptr;
    LumButton* likeButton_ = nullptr;
    LumButton* inviteButton_ = nullptr;
    LumButton* favouriteButton_ = nullptr;
    engine::Sprite* logo_ = nullptr;
    bool showShare_ = false;
    bool showLike_ = false;
    bool showInvite_ = false;
    bool showTimeChallenge_ = false;
    bool showFavourite_ = false;
    bool presenting_ = false;
};
