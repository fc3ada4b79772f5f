/*
 * Keeps one list of registrations for touch and key listeners and delivers host input to them in
 * priority order. A beginning touch is offered to listeners until one claims and swallows it; its
 * later phases go through forward() to the claimers alone. Handlers may add or remove listeners
 * while input is being delivered, so removal only marks a registration, and compact() frees the
 * marked ones once dispatching_ is back to 0. Suspending, or switching touch off, first blocks new
 * touches and then cancels those in progress.
 */
#include "engine/InputDispatcher.h"

#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/KeyListener.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

// Held by pointer, so the lists made by ordered() stay valid when a handler adds a listener and
// registrations_ reallocates. A null node means fixed priority.
struct InputDispatcher::Registration {
    Ref* listener;
    bool isTouch;
    Node* node;
    int fixedPriority;
    bool removed = false;
};

// A finger that is down. Each claimer is retained here until the touch ends, even if its
// registration goes away earlier.
struct InputDispatcher::ActiveTouch {
    Touch* touch;
    std::vector<TouchListener*> claimers;
};

namespace {

// One hidden ancestor is enough to hide the node.
bool visibleWithAncestors(const Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

// Numbers the nodes in drawing order: a higher number is drawn later, on top.
void numberInDrawingOrder(const Node* node, std::unordered_map<const Node*, int>& numbers,
                          int& counter) {
    // Children are sorted by z-order, so the negative ones come first and are numbered before the
    // node itself, as Node::visit() draws them. A node with children at z -1 and 1 gives the
    // numbers 0 for the first child, 1 for itself and 2 for the second child.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberInDrawingOrder(children[i], numbers, counter);
    }
    numbers[node] = counter++;
    for (; i < children.size(); ++i) {
        numberInDrawingOrder(children[i], numbers, counter);
    }
}

} // namespace

// Touches still down are released without calling their cancel handlers.
InputDispatcher::~InputDispatcher() {
    removeAllListeners();
    for (auto& [pointer, active] : active_) {
        for (TouchListener* claimer : active->claimers) {
            claimer->release();
        }
        active->touch->release();
        delete active;
    }
}

void InputDispatcher::addTouchListener(TouchListener* listener, Node* node) {
    add(listener, true, node, 0);
}

void InputDispatcher::addTouchListener(TouchListener* listener, int fixedPriority) {
    add(listener, true, nullptr, fixedPriority);
}

void InputDispatcher::addKeyListener(KeyListener* listener, Node* node) {
    add(listener, false, node, 0);
}

void InputDispatcher::addKeyListener(KeyListener* listener, int fixedPriority) {
    add(listener, false, nullptr, fixedPriority);
}

// The retain is paired with the release in compact(). A listener added by a handler is not in the
// list already being walked, so it does not hear the current event.
void InputDispatcher::add(Ref* listener, bool isTouch, Node* node, int fixedPriority) {
    if (listener == nullptr) {
        return;
    }
    listener->retain();
    registrations_.push_back(new Registration{listener, isTouch, node, fixedPriority});
}

void InputDispatcher::removeTouchListener(TouchListener* listener) {
    remove(listener);
}

void InputDispatcher::removeKeyListener(KeyListener* listener) {
    remove(listener);
}

void InputDispatcher::remove(const Ref* listener) {
    for (Registration* registration : registrations_) {
        if (registration->listener == listener) {
            registration->removed = true;
        }
    }
    // Does nothing during a dispatch; the dispatch compacts when it finishes.
    compact();
}

void InputDispatcher::removeListenersForNode(const Node* node) {
    bool any = false;
    for (Registration* registration : registrations_) {
        if (registration->node == node) {
            registration->removed = true;
            // Node's destructor calls this, so the pointer must not outlive the call, even when
            // the registration itself stays until compact().
            registration->node = nullptr;
            any = true;
        }
    }
    if (any) {
        compact();
    }
}

void InputDispatcher::removeAllListeners() {
    for (Registration* registration : registrations_) {
        registration->removed = true;
    }
    compact();
}

void InputDispatcher::compact() {
    // Lists from ordered() may still point at these registrations.
    if (dispatching_ > 0) {
        return;
    }
    std::erase_if(registrations_, [](Registration* registration) {
        if (!registration->removed) {
            return false;
        }
        registration->listener->release();
        delete registration;
        return true;
    });
}

bool InputDispatcher::canHear(const Registration& registration, bool checkVisibility) const {
    // Must come first: a registration whose node was removed has a null node and would otherwise
    // pass as a fixed-priority one.
    if (registration.removed) {
        return false;
    }
    bool enabled = registration.isTouch
                       ? static_cast<TouchListener*>(registration.listener)->isEnabled()
                       : static_cast<KeyListener*>(registration.listener)->isEnabled();
    if (!enabled) {
        return false;
    }
    if (registration.node == nullptr) {
        return true;
    }
    return registration.node->isRunning() &&
           (!checkVisibility || visibleWithAncestors(registration.node));
}

// Builds the order anew for each event, so changes to the scene or to z-orders count at once.
// Without a running scene the numbering is empty and only fixed-priority listeners remain.
std::vector<InputDispatcher::Registration*> InputDispatcher::ordered(bool touches) const {
    std::unordered_map<const Node*, int> numbers;
    int counter = 0;
    if (Scene* scene = Director::getInstance().getRunningScene()) {
        numberInDrawingOrder(scene, numbers, counter);
    }
    std::vector<Registration*> before, graph, after;
    for (Registration* registration : registrations_) {
        if (registration->removed || registration->isTouch != touches) {
            continue;
        }
        if (registration->node == nullptr) {
            (registration->fixedPriority < 0 ? before : after).push_back(registration);
        } else if (numbers.count(registration->node) != 0) {
            graph.push_back(registration);
        }
    }
    auto byPriority = [](const Registration* a, const Registration* b) {
        return a->fixedPriority < b->fixedPriority;
    };
    // Stable sorting keeps listeners of equal priority, or on the same node, in the order they
    // were added.
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    std::stable_sort(graph.begin(), graph.end(), [&](const Registration* a, const Registration* b) {
        return numbers.at(a->node) > numbers.at(b->node);
    });
    before.insert(before.end(), graph.begin(), graph.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

// Ids are reused: with 0 and 2 in use the next touch gets 1.
int InputDispatcher::lowestFreeId() const {
    for (int id = 0;; ++id) {
        bool used = std::any_of(active_.begin(), active_.end(), [id](const auto& entry) {
            return entry.second->touch->getId() == id;
        });
        if (!used) {
            return id;
        }
    }
}

void InputDispatcher::touchBegan(int pointer, Vec2 location) {
    // A second began for a pointer already down is ignored, so its first touch stays in place.
    if (!touchEnabled_ || suspended_ > 0 || active_.count(pointer) != 0) {
        return;
    }
    auto* active = new ActiveTouch{new Touch(lowestFreeId(), location), {}};
    // Entered before any handler runs, so that a handler which switches touch off finds this touch
    // and cancels it too.
    active_[pointer] = active;
    // A counter rather than a flag, because a handler can cause another dispatch inside this one.
    ++dispatching_;
    for (Registration* registration : ordered(true)) {
        // Checked again for each listener, since an earlier handler may have removed or disabled
        // it, or hidden its node.
        if (!canHear(*registration, true)) {
            continue;
        }
        auto* listener = static_cast<TouchListener*>(registration->listener);
        if (!listener->onTouchBegan) {
            continue;
        }
        Event event(registration->node);
        const bool claimed = listener->onTouchBegan(active->touch, &event);
        // Switching touch input off in the handler has cancelled and freed this touch.
        auto still = active_.find(pointer);
        // The pointer is compared as well, because the same finger may have begun a new touch in
        // the meantime.
        if (still == active_.end() || still->second != active) {
            break;
        }
        if (claimed) {
            listener->retain();
            active->claimers.push_back(listener);
            // Only a claim swallows; a listener that returned false lets the touch pass on.
            if (listener->isSwallowTouches()) {
                break;
            }
        }
    }
    --dispatching_;
    compact();
}

void InputDispatcher::touchMoved(int pointer, Vec2 location) {
    forward(pointer, location, Phase::Moved);
}

void InputDispatcher::touchEnded(int pointer, Vec2 location) {
    forward(pointer, location, Phase::Ended);
}

void InputDispatcher::touchCancelled(int pointer, Vec2 location) {
    forward(pointer, location, Phase::Cancelled);
}

// Delivers a later phase to the claimers in the order they claimed. An unknown pointer is ignored.
void InputDispatcher::forward(int pointer, Vec2 location, Phase phase) {
    auto found = active_.find(pointer);
    if (found == active_.end()) {
        return;
    }
    ActiveTouch* active = found->second;
    if (phase != Phase::Moved) {
        // Taken out before the handlers run, so a handler that cancels the active touches does not
        // end this one a second time.
        active_.erase(found);
    }
    active->touch->moveTo(location);
    ++dispatching_;
    for (TouchListener* claimer : active->claimers) {
        auto registration =
            std::find_if(registrations_.begin(), registrations_.end(),
                         [claimer](const Registration* r) { return r->listener == claimer; });
        // Visibility is not checked: a claimer whose node was hidden after the touch began still
        // hears how it ends. One whose node has left the running scene does not.
        if (registration == registrations_.end() || !canHear(**registration, false)) {
            continue;
        }
        Event event((*registration)->node);
        auto& handler = phase == Phase::Moved   ? claimer->onTouchMoved
                        : phase == Phase::Ended ? claimer->onTouchEnded
                                                : claimer->onTouchCancelled;
        if (handler) {
            handler(active->touch, &event);
        }
    }
    --dispatching_;
    if (phase != Phase::Moved) {
        // Balances the retain made when the listener claimed the touch.
        for (TouchListener* claimer : active->claimers) {
            claimer->release();
        }
        active->touch->release();
        delete active;
    }
    compact();
}

void InputDispatcher::cancelActiveTouches() {
    // Each cancel erases its entry before calling handlers, so the loop restarts from begin()
    // instead of keeping an iterator.
    while (!active_.empty()) {
        auto first = active_.begin();
        forward(first->first, first->second->touch->getLocation(), Phase::Cancelled);
    }
}

void InputDispatcher::keyPressed(KeyCode key) {
    dispatchKey(key, true);
}

void InputDispatcher::keyReleased(KeyCode key) {
    dispatchKey(key, false);
}

void InputDispatcher::dispatchKey(KeyCode key, bool pressed) {
    // Only suspension blocks keys; the touch switch has no effect on them.
    if (suspended_ > 0) {
        return;
    }
    ++dispatching_;
    for (Registration* registration : ordered(false)) {
        auto* listener = static_cast<KeyListener*>(registration->listener);
        auto& handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        // Visibility is not required for keys, so a listener on a hidden node in the running scene
        // still hears them.
        if (canHear(*registration, false) && handler) {
            Event event(registration->node);
            handler(key, &event);
        }
    }
    --dispatching_;
    compact();
}

void InputDispatcher::setTouchEnabled(bool enabled) {
    // Set before cancelling, so a cancel handler cannot begin a new touch while touch is being
    // switched off.
    touchEnabled_ = enabled;
    if (!enabled) {
        cancelActiveTouches();
    }
}

void InputDispatcher::reset() {
    suspended_ = 0;
    touchEnabled_ = true;
    // Cancelled while the listeners are still registered, so that claimers hear of it.
    cancelActiveTouches();
    removeAllListeners();
}

void InputDispatcher::suspend() {
    // Suspensions nest: after two calls, input returns only with the second resume(). Counting
    // first also keeps cancel handlers from starting new touches.
    ++suspended_;
    cancelActiveTouches();
}

void InputDispatcher::resume() {
    // A surplus resume() is ignored, so the count cannot go negative and upset a later suspend().
    if (suspended_ > 0) {
        --suspended_;
    }
}

} // namespace engine
