#pragma once

#include "Space/SPSprite.h"

#include "engine/Size.h"

#include <string>
#include <vector>

class LumButton;

namespace engine {
class Label;
class Node;
class Sprite;
} // namespace engine

// The bottom bar of the game HUDs: the level number between two thin separators, a
// previous-level and a next-level arrow and a short centre bar. In top-five mode it also
// has a "BEST OF THE DAY" panel with a star and a place. Only its children show: give it
// its size as texture rectangle, then `configure()`.
class LevelSwitcher : public SPSprite {
public:
    static LevelSwitcher* create();

    void configure();
    // Classic mode: the number, smaller for long ones. Top-five mode: the place and its
    // ordinal suffix.
    void setLevel(int n);
    // (a, 1.91 a) with a = 0.115 x the width, widened on 4:3 screens.
    engine::Size getArrowSize() const;
    float getSeperatorHeight() const;
    // A line a quarter of the width long with a small tick at its left (0) or right (1) end.
    engine::Sprite* horizontalSeperator(int end) const;

    // "ST", "ND", "RD" for 1 to 3, "TH" for every other place.
    static std::string ordinalSuffix(int place);
    // The number label's scale for a level number.
    static float numberScale(int n);

    bool isTopFiveMode() const { return topFiveMode_; }
    // Before `configure()`.
    void setTopFiveMode(bool on) { topFiveMode_ = on; }
    LumButton* getPreviousArrow() const { return previousArrow_; }
    LumButton* getNextArrow() const { return nextArrow_; }
    engine::Sprite* getCentreBar() const { return centreBar_; }
    engine::Sprite* getLeftSeparator() const { return leftSeparator_; }
    engine::Sprite* getRightSeparator() const { return rightSeparator_; }
    engine::Label* getNumberLabel() const { return numberLabel_; }
    SPSprite* getTopFivePanel() const { return topFivePanel_; }
    engine::Label* getTitleLabel() const { return titleLabel_; }
    engine::Sprite* getStar() const { return star_; }
    engine::Label* getPlaceLabel() const { return placeLabel_; }
    engine::Label* getSuffixLabel() const { return suffixLabel_; }
    float getSeparatorLengthFactor() const { return separatorLengthFactor_; }
    void setSeparatorLengthFactor(float factor) { separatorLengthFactor_ = factor; }
    float getNumberFontSize() const { return numberFontSize_; }
    // The menu's opening and closing: separators, arrows and centre bar move in from the edges
    // and out again, and the number (the panel's texts in top-five mode) fades. Open, each
    // separator stands a further `extraGap` from the middle.
    void slideIn(bool animated, float extraGap);
    void slideOut(bool animated);
    // The separators' x when open: 0.8 x the number's shown width away from the middle.
    float getLeftSeparatorOpenX() const;
    float getRightSeparatorOpenX() const;

protected:
    LevelSwitcher() = default;

private:
    void buildNumberLabel();
    void buildTopFivePanel();
    void buildCentreBar();
    void buildArrows();
    void buildSeparators();
    void placeTopFiveTexts(int place);
    void placeSuffixBesidePlace();
    std::vector<engine::Node*> shownTexts() const;

    bool topFiveMode_ = false;
    LumButton* previousArrow_ = nullptr;
    LumButton* nextArrow_ = nullptr;
    engine::Sprite* centreBar_ = nullptr;
    engine::Sprite* leftSeparator_ = nullptr;
    engine::Sprite* rightSeparator_ = nullptr;
    engine::Label* numberLabel_ = nullptr;
    SPSprite* topFivePanel_ = nullptr;
    engine::Label* titleLabel_ = nullptr;
    engine::Sprite* star_ = nullptr;
    engine::Label* placeLabel_ = nullptr;
    engine::Label* suffixLabel_ = nullptr;
    float separatorLengthFactor_ = 1.0f;
    float numberFontSize_ = 150;
};
