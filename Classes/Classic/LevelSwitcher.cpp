/*
 * Builds the bar's child nodes once and afterwards only rewrites, moves or fades them. configure()
 * reads the content size and the top-five flag, so both have to be set before it. setLevel()
 * changes texts, while slideIn() and slideOut() move the parts between places computed afresh from
 * the current sizes. The separators' open places depend on the number's shown width, so a new
 * number moves them only at the next slideIn().
 */
#include "Classic/LevelSwitcher.h"

#include "Core/GameConstants.h"
#include "Shell/LumButton.h"
#include "Space/SpaceDirector.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

#include <cstdio>

namespace {

constexpr const char* PANEL_FONT = lumora::TEXT_FONT;
constexpr float SEPARATOR_GAP = 0.8f;
constexpr float ARROW_OFFSET = 0.6f;
constexpr float SLIDE_IN = 0.5f;
constexpr float BAR_SLIDE_IN = 0.4f;
constexpr float SWITCHER_SLIDE_OUT = 0.3f;
constexpr float TEXT_FADE = 0.2f;

bool isTablet() {
    return SpaceDirector::getInstance()->isAspectRatio4to3();
}

float aspectRatio() {
    return SpaceDirector::getInstance()->getAspectRatio();
}

float scaledFont(float size) {
    return SpaceDirector::getInstance()->getScaledFontSize(size);
}

std::string numberText(int n) {
    // Room for the longest 32-bit number, "-2147483648", which takes 11 characters and the closing
    // zero.
    char text[16];
    std::snprintf(text, sizeof text, "%i", n);
    return text;
}

// A sprite without a picture gets its size from the texture rectangle alone. It serves for the
// bars and ticks, and as an empty star when the picture fails to load.
engine::Sprite* plainSprite(float width, float height) {
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setTextureRect(engine::Rect(0, 0, width, height));
    return sprite;
}

// The arrow buttons are five arrows wide to be easy to hit; their picture keeps the arrow's
// own size instead of being stretched over the whole button.
void keepArrowProportions(LumButton* button, engine::Size arrow) {
    engine::Size picture = button->getContentSprite()->getContentSize();
    // An empty picture would mean a division by zero, so its scale is left alone. Otherwise each
    // axis is scaled on its own: a 40 wide arrow from an 80 wide picture gives 0.5.
    if (picture.width > 0 && picture.height > 0) {
        button->setContentScaleX(arrow.width / picture.width);
        button->setContentScaleY(arrow.height / picture.height);
    }
}

// The elastic ease overshoots `to` and swings back before it settles there; `period` sets the
// length of a swing, so a smaller one swings faster.
engine::FiniteTimeAction* elasticSlide(float duration, engine::Vec2 to, float period) {
    return engine::EaseElasticOut::create(engine::MoveTo::create(duration, to), period);
}

} // namespace

LevelSwitcher* LevelSwitcher::create() {
    auto* switcher = new LevelSwitcher();
    return engine::autoreleasedOrNull(switcher, switcher->init());
}

std::string LevelSwitcher::ordinalSuffix(int place) {
    switch (place) {
    case 1:
        return "ST";
    case 2:
        return "ND";
    case 3:
        return "RD";
    default:
        return "TH";
    }
}

// The steps lie at digit counts: 99 gives 1, 100 gives 0.8 and 1000 gives 0.6. The scale also
// enters the separators' open x, so changing it moves them too.
float LevelSwitcher::numberScale(int n) {
    if (n < 100) {
        return 1.0f;
    }
    return n <= 999 ? 0.8f : 0.6f;
}

// Measures the bounding box, so a scale on the bar itself counts here, unlike in the layout code
// that uses the content size. A box 640 wide gives a = 73.6 and a size of 73.6 x 140.6; on 4:3
// screens both sides are multiplied by the aspect ratio.
engine::Size LevelSwitcher::getArrowSize() const {
    float a = 0.115f * getBoundingBox().size.width;
    engine::Size size(a, 1.91f * a);
    return isTablet() ? size * aspectRatio() : size;
}

// One thickness for the separator lines, their ticks and the centre bar: an arrow 73.6 wide gives
// about 2.6.
float LevelSwitcher::getSeperatorHeight() const {
    return 0.035f * getArrowSize().width;
}

engine::Sprite* LevelSwitcher::horizontalSeperator(int end) const {
    float height = getSeperatorHeight();
    float width = 0.25f * getContentSize().width * separatorLengthFactor_;
    engine::Sprite* line = plainSprite(width, height);
    engine::Sprite* tick = plainSprite(height, 6 * height);
    // The tick is placed in the line's own coordinates, where x runs from 0 to `width`. As a child
    // it travels with the line during the slides.
    tick->setPosition(end == 0 ? 0 : width, 0);
    line->addChild(tick);
    return line;
}

float LevelSwitcher::getLeftSeparatorOpenX() const {
    // The label's content size leaves out its scale, hence the extra factor. With a bar 640 wide
    // and a number 100 wide at scale 0.8, the gap is 0.8 * 100 * 0.8 = 64 and the line ends at 320
    // - 64 = 256.
    float gap = numberLabel_ == nullptr ? 0
                                        : SEPARATOR_GAP * numberLabel_->getContentSize().width *
                                              numberLabel_->getScale();
    return getContentSize().width / 2 - gap;
}

float LevelSwitcher::getRightSeparatorOpenX() const {
    // Mirrors the left x about the middle: 640 - 256 = 384. A change to the gap therefore needs
    // making only on the left side.
    return getContentSize().width - getLeftSeparatorOpenX();
}

// Meant to run once per bar, since each run adds a new set of children and points the fields at
// them. The number label has to come before the separators, which measure it.
void LevelSwitcher::configure() {
    setOpacity(0);
    if (isTablet()) {
        // The factor 0.75 cancels a ratio of 4/3, which keeps the size at 150; other ratios scale
        // it in proportion. It must be set before the label is made from it.
        numberFontSize_ = 150 * (aspectRatio() * 0.75f);
    }
    buildNumberLabel();
    if (topFiveMode_) {
        buildTopFivePanel();
    }
    buildCentreBar();
    buildArrows();
    buildSeparators();
}

void LevelSwitcher::buildNumberLabel() {
    engine::Size size = getContentSize();
    numberLabel_ = engine::Label::create("", lumora::DISPLAY_FONT, scaledFont(numberFontSize_));
    numberLabel_->setPosition(size.width / 2, size.height);
    addChild(numberLabel_);
}

// The panel's width is found in two passes: a provisional rectangle first, then one that ends at
// the title's right edge once star and title are measured. The place and its suffix are laid out
// last because they are centred in the final width.
void LevelSwitcher::buildTopFivePanel() {
    engine::Size size = getContentSize();
    topFivePanel_ = SPSprite::create();
    topFivePanel_->setTextureRect(engine::Rect(0, 0, 0.4f * size.width, 0.85f * size.height));
    topFivePanel_->setOpacity(0);
    addChild(topFivePanel_);
    float panelHeight = topFivePanel_->getContentSize().height;

    titleLabel_ = engine::Label::create("BEST OF THE DAY", PANEL_FONT, scaledFont(35));
    float titleHeight = titleLabel_->getContentSize().height;
    float titleWidth = titleLabel_->getContentSize().width;
    titleLabel_->setPosition(topFivePanel_->getContentSize().width / 2,
                             panelHeight - titleHeight / 2);
    topFivePanel_->addChild(titleLabel_);

    star_ = engine::Sprite::create("universal/star.png");
    // An empty sprite replaces a missing picture, so the layout and the fades below need no null
    // checks. Its width of 0 lets the title start at the panel's left edge.
    if (star_ == nullptr) {
        star_ = plainSprite(0, 0);
    }
    float starHeight = star_->getContentSize().height;
    // The star becomes 1.25 times as tall as the title; the height test avoids dividing by zero
    // for the empty sprite.
    star_->setScale(starHeight > 0 ? 1.25f * titleHeight / starHeight : 1);
    star_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    float starWidth = star_->getBoundingBox().size.width;
    star_->setPosition(starWidth / 2, titleLabel_->getPositionY());
    topFivePanel_->addChild(star_);
    // Leaves 0.6 star widths between star and title. With a star 50 wide and a title 200 wide the
    // title's centre is at 50 + 30 + 100 = 180, and the panel below becomes 180 + 100 = 280 wide.
    titleLabel_->setPositionX(starWidth + 0.6f * starWidth + titleWidth / 2);

    topFivePanel_->setTextureRect(
        engine::Rect(0, 0, titleLabel_->getPositionX() + titleWidth / 2, 0.85f * size.height));
    topFivePanel_->setPosition(size.width / 2, size.height);

    // Placeholder texts until setLevel() puts in a place and its suffix and positions both again.
    placeLabel_ = engine::Label::create(" ", PANEL_FONT, scaledFont(105));
    suffixLabel_ = engine::Label::create("  ", PANEL_FONT, scaledFont(52.5f));
    for (engine::Label* label : {placeLabel_, suffixLabel_}) {
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        topFivePanel_->addChild(label);
    }
    engine::Size panel = topFivePanel_->getContentSize();
    placeLabel_->setPosition(panel.width / 2, panel.height / 2);
    placeSuffixBesidePlace();
    if (isTablet()) {
        // On 4:3 screens the panel sits half a bar height further up.
        topFivePanel_->setPosition(size.width / 2, 1.5f * size.height);
    }
    // The star and the texts start transparent; slideIn() fades in these same children.
    for (engine::Node* part : topFivePanel_->getChildren()) {
        part->setOpacity(0);
    }
}

// The suffix's left edge lands 0.65 place widths right of the place's centre, thus 0.15 widths
// past its edge: 9 for a place 60 wide. It reads both labels' sizes and the place's position, so
// it has to run after those are set.
void LevelSwitcher::placeSuffixBesidePlace() {
    float suffixWidth = suffixLabel_->getContentSize().width;
    suffixLabel_->setPosition(
        placeLabel_->getPositionX() + suffixWidth / 2 + 0.65f * placeLabel_->getContentSize().width,
        placeLabel_->getPositionY() + 0.25f * suffixLabel_->getContentSize().height);
}

void LevelSwitcher::buildCentreBar() {
    engine::Size size = getContentSize();
    centreBar_ = plainSprite(getSeperatorHeight(), 0.6f * getArrowSize().height);
    centreBar_->setPosition(size.width / 2, size.height / 2);
    addChild(centreBar_);
}

void LevelSwitcher::buildArrows() {
    engine::Size size = getContentSize();
    engine::Size arrow = getArrowSize();
    engine::Size buttonSize(5 * arrow.width, arrow.height);
    previousArrow_ = LumButton::createAndConfigure(LUM_TAG_ARROW_PREVIOUS, buttonSize);
    nextArrow_ = LumButton::createAndConfigure(LUM_TAG_ARROW_NEXT, buttonSize);
    for (LumButton* button : {previousArrow_, nextArrow_}) {
        keepArrowProportions(button, arrow);
    }
    // The buttons stand 1.2 button widths apart, which leaves 0.2 widths between their touch
    // areas: 73.6 for buttons 368 wide. slideIn() computes the same places again, so the two have
    // to stay in step.
    float offset = ARROW_OFFSET * buttonSize.width;
    previousArrow_->setPosition(size.width / 2 - offset, size.height / 2);
    nextArrow_->setPosition(size.width / 2 + offset, size.height / 2);
    addChild(previousArrow_);
    addChild(nextArrow_);
}

void LevelSwitcher::buildSeparators() {
    float y = getContentSize().height;
    leftSeparator_ = horizontalSeperator(0);
    // Each line is anchored at its inner end, so its x is the edge of the gap around the number
    // and a different length factor only moves the outer end, where the tick is.
    leftSeparator_->setAnchorPoint(engine::Vec2(1, 0.5f));
    leftSeparator_->setPosition(getLeftSeparatorOpenX(), y);
    rightSeparator_ = horizontalSeperator(1);
    rightSeparator_->setAnchorPoint(engine::Vec2(0, 0.5f));
    rightSeparator_->setPosition(getRightSeparatorOpenX(), y);
    addChild(leftSeparator_);
    addChild(rightSeparator_);
}

void LevelSwitcher::setLevel(int n) {
    if (!topFiveMode_) {
        // Before configure() there is no label, and the call has no effect.
        if (numberLabel_ != nullptr) {
            numberLabel_->setString(numberText(n));
            numberLabel_->setScale(numberScale(n));
        }
        return;
    }
    if (topFivePanel_ != nullptr && titleLabel_ != nullptr) {
        placeTopFiveTexts(n);
    }
}

// Sets the texts first, because the widths that follow depend on them. For places other than 1 the
// labels' edges just meet: widths 60 and 40 in a panel 280 wide give half = 50 and centres at 115
// and 165.
void LevelSwitcher::placeTopFiveTexts(int place) {
    placeLabel_->setString(numberText(place));
    suffixLabel_->setString(ordinalSuffix(place));
    engine::Size panel = topFivePanel_->getContentSize();
    float placeWidth = placeLabel_->getContentSize().width;
    float suffixWidth = suffixLabel_->getContentSize().width;
    float half = (placeWidth + suffixWidth) / 2;
    placeLabel_->setPosition(panel.width / 2 - placeWidth / 2,
                             isTablet() ? 0.05f * panel.height : panel.height / 2);
    // Only the suffix's height from this call lasts, as both x values are replaced below. The
    // place label needs its y before it.
    placeSuffixBesidePlace();
    bool first = place == 1;
    // Place 1 is shifted left with a little more air: in the same example the centres are 102.5
    // and 157.5, so 5 units lie between the edges.
    placeLabel_->setPositionX(panel.width / 2 - (first ? 0.75f : 0.5f) * half);
    suffixLabel_->setPositionX(panel.width / 2 + (first ? 0.35f : 0.5f) * half);
}

// The nodes that fade instead of sliding. In top-five mode that is each child of the panel, the
// star included, so a child added there later fades along.
std::vector<engine::Node*> LevelSwitcher::shownTexts() const {
    if (topFiveMode_ && topFivePanel_ != nullptr) {
        return topFivePanel_->getChildren();
    }
    return {numberLabel_};
}

// Needs configure() first, since the parts are used without null checks. The end places are worked
// out before anything is moved, and both the animated and the immediate way finish at them.
void LevelSwitcher::slideIn(bool animated, float extraGap) {
    engine::Size size = getContentSize();
    engine::Node* parts[] = {leftSeparator_, rightSeparator_, previousArrow_, nextArrow_,
                             centreBar_};
    for (engine::Node* part : parts) {
        // A slide still under way would go on moving the part and fight with the new one.
        part->stopAllActions();
    }
    // The separators' y can be read back from where they are, because slideOut() moves them only
    // sideways. An extraGap of 20 turns 256 and 384 into 236 and 404.
    engine::Vec2 leftEnd(getLeftSeparatorOpenX() - extraGap, leftSeparator_->getPositionY());
    engine::Vec2 rightEnd(getRightSeparatorOpenX() + extraGap, rightSeparator_->getPositionY());
    engine::Vec2 previousEnd(size.width / 2 - ARROW_OFFSET * previousArrow_->getContentSize().width,
                             size.height / 2);
    engine::Vec2 nextEnd(size.width / 2 + ARROW_OFFSET * nextArrow_->getContentSize().width,
                         size.height / 2);
    engine::Vec2 centreEnd(size.width / 2, size.height / 2);
    for (engine::Node* text : shownTexts()) {
        text->stopAllActions();
        if (animated) {
            text->runAction(engine::FadeTo::create(TEXT_FADE, 255));
        } else {
            text->setOpacity(255);
        }
    }
    if (!animated) {
        leftSeparator_->setPosition(leftEnd);
        rightSeparator_->setPosition(rightEnd);
        previousArrow_->setPosition(previousEnd);
        nextArrow_->setPosition(nextEnd);
        centreBar_->setPosition(centreEnd);
        return;
    }
    float visibleWidth = engine::Director::getInstance().getVisibleSize().width;
    rightSeparator_->setPositionX(visibleWidth + rightSeparator_->getContentSize().width / 2);
    leftSeparator_->setPositionX(-leftSeparator_->getContentSize().width / 2);
    rightSeparator_->runAction(elasticSlide(SLIDE_IN, rightEnd, 0.9f));
    leftSeparator_->runAction(elasticSlide(SLIDE_IN, leftEnd, 0.9f));
    // Arrows and centre bar start one full height of their own below the bar's lower edge and rise
    // straight up, as x is already final.
    previousArrow_->setPosition(previousEnd.x, -previousArrow_->getBoundingBox().size.height);
    previousArrow_->runAction(elasticSlide(SLIDE_IN, previousEnd, 0.65f));
    nextArrow_->setPosition(nextEnd.x, -nextArrow_->getBoundingBox().size.height);
    nextArrow_->runAction(elasticSlide(SLIDE_IN, nextEnd, 0.65f));
    centreBar_->setPosition(centreEnd.x, -centreBar_->getBoundingBox().size.height);
    centreBar_->runAction(elasticSlide(BAR_SLIDE_IN, centreEnd, 0.9f));
}

void LevelSwitcher::slideOut(bool animated) {
    struct Move {
        engine::Node* part;
        engine::Vec2 end;
    };
    std::vector<Move> moves{
        {rightSeparator_,
         {getContentSize().width + rightSeparator_->getContentSize().width,
          rightSeparator_->getPositionY()}},
        {leftSeparator_,
         {-leftSeparator_->getContentSize().width, leftSeparator_->getPositionY()}}};
    for (engine::Node* part :
         {static_cast<engine::Node*>(previousArrow_), static_cast<engine::Node*>(nextArrow_),
          static_cast<engine::Node*>(centreBar_)}) {
        moves.push_back({part, {part->getPositionX(), -part->getBoundingBox().size.height}});
    }
    for (const Move& move : moves) {
        move.part->stopAllActions();
        if (animated) {
            move.part->runAction(
                engine::EaseInOut::create(engine::MoveTo::create(SWITCHER_SLIDE_OUT, move.end), 2));
        } else {
            move.part->setPosition(move.end);
        }
    }
    for (engine::Node* text : shownTexts()) {
        // Ends a fade-in that is still running, which would otherwise compete for the opacity.
        text->stopAllActions();
        if (animated) {
            text->runAction(engine::FadeTo::create(TEXT_FADE, 0));
        } else {
            text->setOpacity(0);
        }
    }
}
