#pragma once

#include <functional>
#include <utility>

class AutoComplete;
class LevelCreatorPlayLevel;
class LumButton;

// The auto-complete of global puzzles, bottom right, and the skip and complete buttons
// beside it: a paid slot solves the board, then `solved` runs.
class PuzzleAutoComplete {
public:
    PuzzleAutoComplete(LevelCreatorPlayLevel& screen, std::function<void()> solved)
        : screen_(screen), solved_(std::move(solved)) {}

    void create();
    AutoComplete* getButton() const { return button_; }
    LumButton* getSkipButton();
    LumButton* getCompleteButton();
    // Nothing happens before the button is made.
    void setHidden(bool hidden);
    void use();

private:
    LumButton* makeButton(int tag, float x);

    LevelCreatorPlayLevel& screen_;
    std::function<void()> solved_;
    AutoComplete* button_ = nullptr;
    LumButton* skip_ = nullptr;
    LumButton* complete_ = nullptr;
};
