/*
 * Implements the actions that do their work in a single execute() call on the target. Clones are
 * built afresh from the constructor arguments, and Show and Hide build each other as their
 * reverse.
 */
#include "engine/InstantActions.h"

#include "engine/Node.h"

namespace engine {

CallFunction* CallFunction::create(std::function<void()> function) {
    return autoreleasedOrNull(new CallFunction(std::move(function)), true);
}

CallFunction* CallFunction::clone() const {
    // The std::function is copied with its captures; captured pointers still refer to the same
    // objects.
    return finishCopy(new CallFunction(function_));
}

void CallFunction::execute() {
    // Calling an empty std::function would throw, so an empty one does nothing.
    if (function_) {
        function_();
    }
}

Show* Show::create() {
    return autoreleasedOrNull(new Show(), true);
}

Show* Show::clone() const {
    return finishCopy(new Show());
}

ActionInstant* Show::reverse() const {
    Hide* hide = Hide::create();
    // The new action starts without this one's tag, so it is carried over to keep the reverse
    // findable by tag.
    hide->setTag(getTag());
    return hide;
}

void Show::execute() {
    if (target_ != nullptr) {
        target_->setVisible(true);
    }
}

Hide* Hide::create() {
    return autoreleasedOrNull(new Hide(), true);
}

Hide* Hide::clone() const {
    return finishCopy(new Hide());
}

ActionInstant* Hide::reverse() const {
    Show* show = Show::create();
    show->setTag(getTag());
    return show;
}

void Hide::execute() {
    if (target_ != nullptr) {
        target_->setVisible(false);
    }
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return autoreleasedOrNull(new RemoveSelf(cleanup), true);
}

RemoveSelf* RemoveSelf::clone() const {
    return finishCopy(new RemoveSelf(cleanup_));
}

void RemoveSelf::execute() {
    if (target_ != nullptr) {
        // With cleanup_, Node::cleanup() also stops the actions and scheduled callbacks of the
        // target and its descendants. A target without a parent is left alone.
        target_->removeFromParent(cleanup_);
    }
}

} // namespace engine
