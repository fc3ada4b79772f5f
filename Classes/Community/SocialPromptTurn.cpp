/*
 * Keeps a tally of calls in the settings store and, once it is full, lays a follow prompt over the
 * play screen. The caller is to hold its "next" while showIfDue answers true; the prompt's finish
 * callback takes the prompt down and asks the screen for "next" again.
 */
#include "Community/SocialPromptTurn.h"

#include "Community/LevelCreatorPlayLevel.h"
#include "Community/LevelCreatorPlayLevelHUDLayer.h"
#include "Core/ProgressKeys.h"
#include "Shell/LumButton.h"
#include "Shell/SocialFollowLayer.h"

#include "engine/SettingsStore.h"

namespace {

constexpr const char* COUNT_KEY = ProgressKeys::COMPLETED_FOR_SOCIAL;
constexpr int EVERY = 10;
constexpr int TURN_PROMPT_Z = 10000;
constexpr int TAG = LevelCreatorPlayLevel::SOCIAL_FOLLOW_TAG;

void saveCount(int count) {
    engine::SettingsStore& settings = engine::SettingsStore::getInstance();
    settings.setIntegerForKey(COUNT_KEY, count);
    settings.flush();
}

} // namespace

bool SocialPromptTurn::showIfDue(LevelCreatorPlayLevel& screen) {
    if (SocialFollowLayer::followsAll()) {
        return false;
    }
    // Stored counts 0 to 9 go up by one and let "next" pass; the call that finds 10 goes on to the
    // prompt.
    int count = engine::SettingsStore::getInstance().getIntegerForKey(COUNT_KEY, 0);
    if (count < EVERY) {
        saveCount(count + 1);
        return false;
    }
    if (screen.getChildByTag(TAG) != nullptr) {
        return true;
    }
    // Reset before the prompt is built, so a prompt that cannot be created also waits for ten more
    // counted calls.
    saveCount(0);
    SocialFollowLayer* prompt = SocialFollowLayer::createWithType(
        static_cast<SOCIAL_TYPE>(SocialFollowLayer::firstNotFollowed()));
    if (prompt == nullptr) {
        return false;
    }
    screen.getHud()->getPauseButton()->setVisible(false);
    screen.addChild(prompt, TURN_PROMPT_Z, TAG);
    prompt->finishCallback = [&screen] {
        if (engine::Node* shown = screen.getChildByTag(TAG)) {
            shown->removeFromParent();
        }
        screen.didSelectNextButton();
    };
    return true;
}
