#include "support/ClassicRoad.h"

#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <map>
#include <poll.h>
#include <random>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// Plays classic levels in `lumora --headless` and kills it with SIGKILL at random moments:
// loading, playing, completing, saving. After every kill the data files must parse, the
// progress must be where the last completed level left it, the cached levels must keep their
// layout, and the next start must clear what the killed writes left. LUMORA_KILLS sets the
// number of kills (scripts/killtest runs the long form).
namespace {

using namespace classicroad;
using Clock = std::chrono::steady_clock;

constexpr int FIRST_LEVEL = 145;
// The main menu's classic button and the tap that leaves the completion overlay, at 720 x 1280.
constexpr const char* OPEN_CLASSIC = "wait 1\ntap 191 675\nwait 0.6\n";
constexpr const char* LEAVE_OVERLAY = "wait 1.2\ntap 360 640\n";

int killsWanted() {
    const char* wanted = std::getenv("LUMORA_KILLS");
    return wanted != nullptr ? std::max(1, std::atoi(wanted)) : 100;
}

struct Life {
    bool killed = false;
    pid_t pid = -1;
    Clock::duration lasted{};
    std::vector<Tree> trees;
};

// Runs the script and kills the game after `delay` unless it has ended by then.
Life live(const ScratchDirectory& scratch, const std::string& script, Clock::duration delay) {
    scratch.write("script.txt", script);
    const std::string out = scratch.file("stdout.txt");
    const Clock::time_point start = Clock::now();
    Life life;
    life.pid = ::fork();
    if (life.pid == 0) {
        const int output = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(output, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        const std::string data = scratch.file("data");
        ::execl(LUMORA_EXECUTABLE, LUMORA_EXECUTABLE, "--headless", "--seed", "7", "--size",
                "720x1280", "--data-dir", data.c_str(), "--script",
                scratch.file("script.txt").c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Waits for the end of the process or the moment of the kill, whichever comes first.
    const int exited = static_cast<int>(::syscall(SYS_pidfd_open, life.pid, 0));
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(delay).count();
    timespec timeout{static_cast<time_t>(nanoseconds / 1000000000), nanoseconds % 1000000000};
    pollfd wait{exited, POLLIN, 0};
    if (::ppoll(&wait, 1, &timeout, nullptr) == 0) {
        life.killed = ::kill(life.pid, SIGKILL) == 0;
    }
    ::close(exited);
    int status = 0;
    ::waitpid(life.pid, &status, 0);
    life.killed = life.killed && WIFSIGNALED(status);
    life.lasted = Clock::now() - start;
    std::istringstream lines(readWholeFile(out));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] == '{' && line.back() == '}') {
            life.trees.emplace_back();
            life.trees.back().Parse(line.c_str());
        }
    }
    return life;
}

bool parsesAsObject(const std::string& path) {
    rapidjson::Document document;
    document.Parse(readWholeFile(path).c_str());
    return !document.HasParseError() && document.IsObject();
}

std::string text(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

struct Progress {
    int present = 0, unlocked = 0, best = 0, afterRandom = 0;
};

Progress progressIn(const rapidjson::Document& settings) {
    auto read = [&](const char* key) {
        return settings.HasMember(key) && settings[key].IsInt() ? settings[key].GetInt() : 0;
    };
    return {read("presentLevelIndex"), read("lastUnlockedLevel"), read("bestCompletedLevel"),
            read("randomLevelCompletedCounter")};
}

class KillTest : public ::testing::Test {
protected:
    void SetUp() override {
        rapidjson::Document levels = levelFile();
        designed = static_cast<int>(levels["levels"].Size());
        rapidjson::Document afterRandom;
        afterRandom.Parse(
            readWholeFile(std::string(LUMORA_RESOURCE_DIR) + "/afterRandom_levels.json").c_str());
        afterRandomCount = static_cast<int>(afterRandom["levels"].Size());
        for (rapidjson::Value& level : levels["levels"].GetArray()) {
            designedLevels.push_back(text(level));
        }
        scratch.write("data/settings.json",
                      R"({"tutorialDone":true,"presentLevelIndex":145,"lastUnlockedLevel":145,)"
                      R"("bestCompletedLevel":144,"promoteLevelCreator":1})");
    }

    // After-random levels completed once the player reached `present` from FIRST_LEVEL.
    int afterRandomCompletedAt(int present) const {
        int completed = 0;
        for (int position = std::max(FIRST_LEVEL, designed); position < present; ++position) {
            completed += (position + 1) % 5 == 0 && completed < afterRandomCount;
        }
        return completed;
    }

    // The level at the index as the game stores it; empty when it was never served.
    std::string storedLevel(int index) const {
        if (index < designed) {
            return designedLevels[static_cast<size_t>(index)];
        }
        const size_t entry = static_cast<size_t>(index - designed);
        return entry < cached.size() ? cached[entry] : "";
    }

    // Checks every data file after a life; false when the data is damaged.
    bool checkData(const Life& life, int previous) {
        const std::string data = scratch.file("data/");
        bool sound = true;
        for (const char* name : {"settings.json", "levelsdirector", "gameSoundSettings.json"}) {
            if (std::filesystem::exists(data + name) && !parsesAsObject(data + name)) {
                ADD_FAILURE() << name << " is torn";
                ++torn;
                sound = false;
            }
        }
        // A run killed before it showed anything may not have reached its start-up clean-up.
        const bool startedUp = !life.killed || !life.trees.empty();
        for (const auto& entry : std::filesystem::directory_iterator(data)) {
            const std::string name = entry.path().filename().string();
            if (startedUp && name.find(".tmp.") != std::string::npos &&
                name.find(".tmp." + std::to_string(life.pid) + ".") == std::string::npos) {
                ADD_FAILURE() << name << " was left by an earlier run";
                ++leftovers;
            }
        }
        rapidjson::Document settings;
        settings.Parse(readWholeFile(data + "settings.json").c_str());
        const Progress now = progressIn(settings);
        if (now.present < previous) {
            ++lost;
        } else if (now.present > previous + 1) {
            ++skipped;
        }
        EXPECT_TRUE(now.present == previous || now.present == previous + 1)
            << "from level " << previous << " to " << now.present;
        EXPECT_EQ(now.unlocked, now.present);
        EXPECT_EQ(now.best, now.present - 1);
        EXPECT_EQ(now.afterRandom, afterRandomCompletedAt(now.present)) << now.present;
        return sound && checkCache(data + "levelsdirector", now.present) &&
               !::testing::Test::HasFailure();
    }

    // Levels once stored keep their layout; every level played is stored.
    bool checkCache(const std::string& path, int present) {
        if (!std::filesystem::exists(path)) {
            return true;
        }
        rapidjson::Document cache;
        cache.Parse(readWholeFile(path).c_str());
        const rapidjson::Value& levels = cache["ramdomlevels"];
        EXPECT_GE(static_cast<int>(levels.Size()) + designed, present - 1);
        for (rapidjson::SizeType i = 0; i < levels.Size(); ++i) {
            const std::string level = text(levels[i]);
            if (i < cached.size()) {
                EXPECT_EQ(level, cached[i]) << "cached level " << i << " changed";
            } else {
                cached.push_back(level);
            }
        }
        EXPECT_GE(levels.Size(), cached.size()) << "cached levels were lost";
        return levels.Size() >= cached.size();
    }

    // The script of one life: to the classic board, then, when its taps are known, solve it,
    // go on to the next board and look at it.
    std::string scriptFor(int present) const {
        std::string script = std::string(AFTER_LOADING) + OPEN_CLASSIC + AFTER_INTRO + "tree\n";
        const auto seen = boards.find(present);
        const std::string level = storedLevel(present);
        if (seen != boards.end() && !level.empty()) {
            rapidjson::Document value;
            value.Parse(level.c_str());
            if (std::optional<std::string> taps = solvingTaps(*seen->second, value)) {
                script += *taps + LEAVE_OVERLAY + AFTER_INTRO + "tree\n";
            }
        }
        return script + "quit\n";
    }

    ScratchDirectory scratch;
    int designed = 0;
    int afterRandomCount = 0;
    std::vector<std::string> designedLevels;
    std::vector<std::string> cached;
    std::map<int, std::shared_ptr<Tree>> boards;
    int torn = 0, leftovers = 0, lost = 0, skipped = 0;
};

} // namespace

TEST_F(KillTest, KilledAtRandomMomentsTheGameKeepsEveryCompletedLevel) {
    const int wanted = killsWanted();
    std::mt19937 random(20);
    // How long a run that looks at a board, and one that also plays it, lasts unkilled; the
    // first run of each kind is not killed, to learn it.
    std::map<bool, Clock::duration> longest;
    int present = FIRST_LEVEL;
    int kills = 0;
    int lives = 0;
    while (kills < wanted && !HasFailure()) {
        const std::string script = scriptFor(present);
        const bool plays = script.find("tap 360 640") != std::string::npos;
        const bool known = longest.count(plays) != 0;
        std::uniform_int_distribution<long long> moment(
            0, known ? std::chrono::duration_cast<std::chrono::microseconds>(longest[plays]).count()
                     : 0);
        const Life life = live(scratch, script,
                               known ? Clock::duration(std::chrono::microseconds(moment(random)))
                                     : Clock::duration(std::chrono::seconds(60)));
        ++lives;
        if (life.killed) {
            ++kills;
        } else {
            longest[plays] = std::max(longest[plays], life.lasted);
        }
        for (size_t i = 0; i < life.trees.size() && i < 2; ++i) {
            if (findFirst(life.trees[i], typed("LoopTile")) != nullptr) {
                boards[present + static_cast<int>(i)] =
                    std::make_shared<Tree>(std::move(const_cast<Tree&>(life.trees[i])));
            }
        }
        if (!checkData(life, present)) {
            break;
        }
        rapidjson::Document settings;
        settings.Parse(readWholeFile(scratch.file("data/settings.json")).c_str());
        present = progressIn(settings).present;
    }
    // The game starts again where the kills left it.
    const Life last = live(scratch, scriptFor(present), std::chrono::seconds(60));
    EXPECT_FALSE(last.killed);
    ASSERT_FALSE(last.trees.empty());
    EXPECT_NE(findFirst(last.trees.front(), typed("GameScene")), nullptr);
    std::cout << "kills: " << kills << " in " << lives
              << " runs, levels completed: " << present - FIRST_LEVEL << ", torn files: " << torn
              << ", temporary files left over: " << leftovers << ", levels lost: " << lost
              << ", levels skipped: " << skipped << "\n";
    EXPECT_GT(present, FIRST_LEVEL) << "no level was completed";
}
