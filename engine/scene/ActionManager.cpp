/*
 * Keeps the actions of each target as slots in an entry and steps them in the order they were
 * added. The entry list owns the entries; a map keyed by the target's address finds them. Because
 * an action's step can call back into the manager, removal during update only empties slots or
 * marks entries, and compact erases them once the pass is over. The manager's reference to an
 * action is taken in addAction and given back in clearSlot.
 */
#include "engine/ActionManager.h"

#include "engine/Action.h"
#include "engine/Node.h"

#include <algorithm>

namespace engine {

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        return;
    }
    Entry* entry = find(target);
    if (entry == nullptr) {
        auto created = std::make_unique<Entry>();
        created->target = target;
        // Counts only for a new entry; a target that already has one keeps its present state.
        created->paused = paused;
        entry = created.get();
        entries_.push_back(std::move(created));
        byTarget_[target] = entry;
    }
    action->retain();
    // update raises frame_ before it steps anything, so its frames start at 1 and the 0 given
    // outside a pass matches none of them. An action added during frame 7 carries 7 and first
    // steps in frame 8.
    entry->slots.push_back({action, updating_ ? frame_ : 0});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) {
        return;
    }
    // The original target is used because stop clears the current one.
    Entry* entry = find(action->getOriginalTarget());
    if (entry == nullptr) {
        return;
    }
    for (Slot& slot : entry->slots) {
        if (slot.action == action) {
            clearSlot(slot);
            break;
        }
    }
    compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (Entry* entry = find(target)) {
        for (Slot& slot : entry->slots) {
            if (slot.action != nullptr && slot.action->getTag() == tag) {
                clearSlot(slot);
                break;
            }
        }
    }
    compact();
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    if (Entry* entry = find(target)) {
        for (Slot& slot : entry->slots) {
            if (slot.action != nullptr && slot.action->getTag() == tag) {
                clearSlot(slot);
            }
        }
    }
    compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Entry* entry = find(target);
    if (entry == nullptr) {
        return;
    }
    for (Slot& slot : entry->slots) {
        clearSlot(slot);
    }
    // The entry leaves the map at once, so an action added to this target later in the same pass
    // gets a new entry.
    entry->removed = true;
    byTarget_.erase(target);
    compact();
}

void ActionManager::removeAllActions() {
    for (auto& entry : entries_) {
        for (Slot& slot : entry->slots) {
            clearSlot(slot);
        }
        entry->removed = true;
    }
    byTarget_.clear();
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (Entry* entry = find(target)) {
        for (const Slot& slot : entry->slots) {
            if (slot.action != nullptr && slot.action->getTag() == tag) {
                return slot.action;
            }
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* entry = find(target);
    if (entry == nullptr) {
        return 0;
    }
    // Slots emptied during update stay in the list until compact, so only those with an action
    // count.
    return static_cast<size_t>(std::count_if(entry->slots.begin(), entry->slots.end(),
                                             [](const Slot& slot) { return slot.action; }));
}

void ActionManager::pauseTarget(const Node* target) {
    if (Entry* entry = find(target)) {
        entry->paused = true;
    }
}

void ActionManager::resumeTarget(const Node* target) {
    if (Entry* entry = find(target)) {
        entry->paused = false;
    }
}

void ActionManager::update(float dt) {
    updating_ = true;
    ++frame_;
    // Indices, not iterators: actions may add entries and slots while they step.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = *entries_[i];
        if (entry.removed || entry.paused) {
            continue;
        }
        Node* target = entry.target;
        // Held so that the target outlives its own step even if an action drops the last other
        // reference.
        target->retain();
        stepEntry(entry, dt);
        // May delete the target, whose destructor marks the entry removed.
        target->release();
    }
    updating_ = false;
    compact();
}

void ActionManager::stepEntry(Entry& entry, float dt) {
    for (size_t k = 0; k < entry.slots.size(); ++k) {
        // A copy, since an action that adds another to this target may make the vector move its
        // slots.
        Slot slot = entry.slots[k];
        if (slot.action == nullptr || slot.addedInFrame == frame_) {
            continue;
        }
        Action* action = slot.action;
        // Removing the action during its own step gives up the manager's reference; this one keeps
        // the object valid for the lines below.
        action->retain();
        action->step(dt);
        if (entry.slots[k].action == action && action->isDone()) {
            clearSlot(entry.slots[k]);
        }
        action->release();
        if (entry.removed || entry.paused) {
            return;
        }
    }
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto found = byTarget_.find(target);
    return found == byTarget_.end() ? nullptr : found->second;
}

// A removed action stops at once, so a sequence stopped by one of its own call-backs
// does nothing more.
bool ActionManager::hasRunningActions() const {
    for (const auto& entry : entries_) {
        if (entry->removed || entry->paused) {
            continue;
        }
        for (const Slot& slot : entry->slots) {
            if (slot.action != nullptr) {
                return true;
            }
        }
    }
    return false;
}

// Empties the slot before stop and release, so that a call back into the manager from either no
// longer finds the action. An action that has already lost its target is not stopped again.
void ActionManager::clearSlot(Slot& slot) {
    if (slot.action != nullptr) {
        Action* action = slot.action;
        slot.action = nullptr;
        if (action->getTarget() != nullptr) {
            action->stop();
        }
        action->release();
    }
}

// Does nothing during update, whose loops rely on indices and references staying put.
void ActionManager::compact() {
    if (updating_) {
        return;
    }
    for (auto& entry : entries_) {
        std::erase_if(entry->slots, [](const Slot& slot) { return slot.action == nullptr; });
        // An entry marked earlier has already left the map, and its target may have a newer entry
        // there, so only entries found empty here erase their key.
        if (entry->slots.empty() && !entry->removed) {
            entry->removed = true;
            byTarget_.erase(entry->target);
        }
    }
    std::erase_if(entries_, [](const auto& entry) { return entry->removed; });
}

} // namespace engine
