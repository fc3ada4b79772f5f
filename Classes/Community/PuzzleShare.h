#pragma once

class LevelCreatorPlayLevel;
class PuzzleAuthorView;

namespace engine {
class Label;
} // namespace engine

// Sharing a solved puzzle: a flash, then a picture of the screen with the logo and the
// hashtag in place of the overlay's buttons and the author, handed to the platform's share
// sheet. Touch input stays off until the sheet is done.
class PuzzleShare {
public:
    PuzzleShare(LevelCreatorPlayLevel& screen, PuzzleAuthorView& author)
        : screen_(screen), author_(author) {}
    ~PuzzleShare();
    PuzzleShare(const PuzzleShare&) = delete;
    PuzzleShare& operator=(const PuzzleShare&) = delete;

    void start();
    engine::Label* getSiteLabel();

private:
    void takePicture();
    void end();

    LevelCreatorPlayLevel& screen_;
    PuzzleAuthorView& author_;
    engine::Label* siteLabel_ = nullptr;
    bool sharing_ = false;
};
