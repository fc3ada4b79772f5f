#pragma once

class LevelCreatorPlayLevel;

// Every eleventh "next" in the community player offers the first network the player does
// not follow yet; once the prompt is done, "next" goes on.
class SocialPromptTurn {
public:
    // True while the prompt holds "next" back.
    static bool showIfDue(LevelCreatorPlayLevel& screen);
};
