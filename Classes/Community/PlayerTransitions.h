#pragma once

class LevelCreatorPlayLevel;

// The slides that bring the community player in and take it away again.
class PlayerTransitions {
public:
    // In a new scene from the right, over the running one.
    static void pushIn(LevelCreatorPlayLevel* player, int transitionTag);
    // In a new scene from the right, in place of the running one; false when none was made.
    static bool replaceBy(LevelCreatorPlayLevel* player);
    // Back to the previous scene, sliding to the right (the favourites list is told apart
    // by its tag).
    static void popRight();
    // Back to the previous scene, sliding to the left.
    static void popLeft();
};
