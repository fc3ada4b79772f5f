#pragma once

#include "Shell/CustomTransitionDelegate.h"

#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/MoveActions.h"

// The movement the game's two slide transitions share: each scene moves by one screen
// width with an ease-in-out of rate 2.5; the delegate hears the start and the end of each
// scene's movement, and the action count grows by one as each ends.
template <class SlideBase> class CustomSlideTransition : public SlideBase {
public:
    static constexpr float EASE_RATE = 2.5f;

    CustomTransitionDelegate* getDelegate() const { return delegate_; }
    // Not owned; it must outlive the transition.
    void setDelegate(CustomTransitionDelegate* delegate) { delegate_ = delegate; }
    int getActionCount() const { return actionCount_; }
    void setActionCount(int count) { actionCount_ = count; }

protected:
    engine::FiniteTimeAction* createSlideAction() override {
        if (delegate_ != nullptr) {
            delegate_->customTransitionWillStart(this);
        }
        float width = engine::Director::getInstance().getVisibleSize().width;
        auto* move = engine::MoveBy::create(this->getDuration(),
                                            engine::Vec2(this->getDirection() * width, 0));
        auto* ended = engine::CallFunction::create([this] {
            ++actionCount_;
            if (delegate_ != nullptr) {
                delegate_->customTransitionDidFinished(this);
            }
        });
        return engine::Sequence::create({engine::EaseInOut::create(move, EASE_RATE), ended});
    }

private:
    CustomTransitionDelegate* delegate_ = nullptr;
    int actionCount_ = 0;
};
