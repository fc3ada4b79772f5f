/*
 * Gives a list cell its optional centred title and its appear, move and delete animations. The
 * title is made on demand and centred by updateContent, which needs the cell's size to be set
 * first. Each animation runs one eased action and then the caller's completion.
 */
#include "Space/Views/SPTableViewCell.h"

#include "engine/Actions.h"
#include "engine/Label.h"

namespace {

const char* const TITLE_FONT = "fonts/NotoSans-Regular.ttf";
constexpr float TITLE_FONT_SIZE = 100;
constexpr float APPEAR_SECONDS = 0.55f;
constexpr float APPEAR_PERIOD = 1.0f;
constexpr float MOVE_SECONDS = 0.7f;
constexpr float MOVE_PERIOD = 1.4f;
constexpr float DELETE_SECONDS = 0.25f;
constexpr float DELETE_RATE = 1.5f;

engine::Action* thenCall(engine::FiniteTimeAction* action,
                         const std::function<void()>& completion) {
    return engine::Sequence::create({action, engine::CallFunction::create(completion)});
}

} // namespace

SPTableViewCell* SPTableViewCell::create() {
    auto* cell = new SPTableViewCell();
    return engine::autoreleasedOrNull(cell, cell->init());
}

void SPTableViewCell::updateContent() {
    // Every layout pass puts the opacity back to 0, so a value set before it does not last.
    setOpacity(0);
    if (titleLabel_ != nullptr) {
        titleLabel_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    }
}

engine::Label* SPTableViewCell::getTitleLabel() {
    if (titleLabel_ == nullptr) {
        // Goes through the virtual setter, so an override sees this label too. It is centred only
        // at the next updateContent.
        setTitleLabel(engine::Label::create("", TITLE_FONT, TITLE_FONT_SIZE, engine::Size::ZERO,
                                            engine::TextAlignment::Center));
    }
    return titleLabel_;
}

void SPTableViewCell::setTitleLabel(engine::Label* label) {
    if (titleLabel_ != nullptr) {
        titleLabel_->removeFromParent();
    }
    titleLabel_ = label;
    // A label that already has a parent stays there. Passing null just removes the old title, and
    // getTitleLabel then makes a new one.
    if (label != nullptr && label->getParent() == nullptr) {
        addChild(label);
    }
}

void SPTableViewCell::animationAppearCell(const std::function<void()>& completion) {
    setScale(0);
    runAction(thenCall(
        engine::EaseElasticOut::create(engine::ScaleTo::create(APPEAR_SECONDS, 1), APPEAR_PERIOD),
        completion));
}

void SPTableViewCell::animateMoveCell(engine::Vec2 point, const std::function<void()>& completion) {
    runAction(thenCall(
        engine::EaseElasticInOut::create(engine::MoveTo::create(MOVE_SECONDS, point), MOVE_PERIOD),
        completion));
}

void SPTableViewCell::animateDeleteCell(const std::function<void()>& completion) {
    // The cell stays in its parent at scale 0, so the completion is the place to remove it.
    runAction(
        thenCall(engine::EaseIn::create(engine::ScaleTo::create(DELETE_SECONDS, 0), DELETE_RATE),
                 completion));
}
