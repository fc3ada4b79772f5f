#include "support/ClassicTest.h"

#include "Classic/GameScene.h"

#include "engine/AudioEngine.h"

#include <array>
#include <csignal>
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

// Every crash-safe write ends in a rename. This one stands in for the C library's so that a
// forked child can be killed right after its N-th finished write.
namespace {
int renamesBeforeKill = 0;
}

extern "C" int rename(const char* from, const char* to) {
    using Rename = int (*)(const char*, const char*);
    static const Rename real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
    const int result = real(from, to);
    if (renamesBeforeKill > 0 && --renamesBeforeKill == 0) {
        ::raise(SIGKILL);
    }
    return result;
}

namespace {

using Progress = std::array<int, 4>;

Progress storedProgress() {
    engine::SettingsStore& settings = engine::SettingsStore::getInstance();
    settings.reset();
    Progress progress;
    const char* keys[] = {"presentLevelIndex", "lastUnlockedLevel", "bestCompletedLevel",
                          "randomLevelCompletedCounter"};
    for (size_t i = 0; i < progress.size(); ++i) {
        progress[i] = settings.getIntegerForKey(keys[i], 0);
    }
    return progress;
}

class CompletionKillTest : public ClassicTest {};

} // namespace

// An after-random level moves four progress keys at once; a kill after any write of the
// completion must leave the progress from before it or from after it.
TEST_F(CompletionKillTest, AKillDuringTheProgressStepKeepsAllOfItOrNone) {
    const int present = LevelsDirector::getInstance().getStaticLevelCount() + 4;
    const Progress before = {present, present, present - 1, 0};
    const Progress after = {present + 1, present + 1, present, 1};
    for (int writes = 1; writes <= 5; ++writes) {
        setProgress(present, present, present - 1);
        settings().setIntegerForKey("randomLevelCompletedCounter", 0);
        GameScene* game = GameScene::create();
        show(game);
        game->didReceiveCallback(nullptr, GameScene::CODE_START_LEVEL);
        driver.advance(2.0f);
        ASSERT_TRUE(LevelsDirector::getInstance().isServedStaticAfterRandom());
        // The child starts its own audio rather than share the parent's thread.
        engine::AudioEngine::getInstance().end();

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            renamesBeforeKill = writes;
            game->didReceiveCallback(nullptr, GameScene::CODE_LEVEL_COMPLETED);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const Progress stored = storedProgress();
        EXPECT_TRUE(stored == before || stored == after)
            << "killed after write " << writes << ": present " << stored[0] << ", unlocked "
            << stored[1] << ", best " << stored[2] << ", after-random " << stored[3];
    }
}
