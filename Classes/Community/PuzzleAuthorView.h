#pragma once

#include "engine/Vec2.h"

class LevelCreatedItem;
class SPURLImage;

namespace engine {
class Label;
class Node;
class Sprite;
} // namespace engine

// The author of the puzzle being played, top left: the photo in its white frame, "PUZZLE BY"
// and the name beside it, and in the top five the place badge on the photo. Its nodes are the
// screen's own children, made on first use.
class PuzzleAuthorView {
public:
    explicit PuzzleAuthorView(engine::Node& screen) : screen_(screen) {}
    ~PuzzleAuthorView();
    PuzzleAuthorView(const PuzzleAuthorView&) = delete;
    PuzzleAuthorView& operator=(const PuzzleAuthorView&) = delete;

    SPURLImage* getPhoto();
    engine::Label* getLabel();
    engine::Label* getPlaceLabel() const { return placeLabel_; }
    bool hasPhoto() const { return photo_ != nullptr; }
    bool isPhotoShown() const;
    // The photo and the name, for a picture without them.
    void setShown(bool shown);

    // The place badge; none for 0.
    void placeStar(int place);
    void requestPhoto(const LevelCreatedItem& level);
    // The name of `level`'s author (none without a level), faded out while the menu is open.
    void setName(const LevelCreatedItem* level, bool menuOpen);
    // Shown: back at home, faded in after 0.15 s; hidden: 1.2 heights up, faded out.
    void show(bool shown, bool animated);
    // Up and out for the end of a run.
    void leave();
    // A photo still on its way is not wanted any more.
    void cancelDownload();

private:
    void fitFrame();

    engine::Node& screen_;
    SPURLImage* photo_ = nullptr;
    engine::Sprite* frame_ = nullptr;
    engine::Label* label_ = nullptr;
    engine::Sprite* star_ = nullptr;
    engine::Label* placeLabel_ = nullptr;
    engine::Vec2 home_;
};
