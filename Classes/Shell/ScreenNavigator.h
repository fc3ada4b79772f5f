#pragma once

#include <functional>

namespace engine {
class Node;
class Scene;
} // namespace engine

// The screens of higher folders that a lower screen opens: App, which knows every mode,
// sets the one navigator at start. Before that, `get` is null and nothing opens.
class ScreenNavigator {
public:
    using Done = std::function<void()>;

    virtual ~ScreenNavigator() = default;

    // The main menu without its intro, to sit under a mode that enters over it.
    virtual engine::Scene* createMenuSceneWithoutIntro() = 0;
    // Pushes the creative lounge over the running scene.
    virtual void openCreatorMenu() = 0;
    // The one-time advertisement of the creator, for its owner to add. `accepted` runs when
    // the player says yes; `closed` once, after either answer, it has hidden and left its
    // parent.
    virtual engine::Node* createCreatorPromotion(Done accepted, Done closed) = 0;

    static ScreenNavigator* get();
    static void set(ScreenNavigator* navigator);
};
