#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs actions on their targets, once per frame. It retains the actions, and each target
// while that target's actions step, so an action may remove its own node. Actions added
// while the manager runs take their first step on the next frame. Main thread only.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target at once; a paused target's actions wait.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    // The first action of the target with the tag.
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    // Whether any action of a target that is not paused is still running.
    bool hasRunningActions() const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);

private:
    struct Slot {
        Action* action;
        uint64_t addedInFrame;
    };
    struct Entry {
        Node* target;
        std::vector<Slot> slots;
        bool paused;
        bool removed = false;
    };

    Entry* find(const Node* target) const;
    void clearSlot(Slot& slot);
    void stepEntry(Entry& entry, float dt);
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Node*, Entry*> byTarget_;
    bool updating_ = false;
    uint64_t frame_ = 0;
};

} // namespace engine
