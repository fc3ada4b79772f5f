#pragma once

#include "AutomationScript.h"
#include "ScriptTarget.h"

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Plays a parsed script against a target, a stretch at a time: the host runs the frames
// each stretch asks for, then comes back for the next.
class ScriptRunner {
public:
    // A tile's turn, waited for after each tap of `solve`.
    static constexpr double TURN_SECONDS = 0.2;
    // Real seconds `settle` waits for the game's requests before it fails.
    static constexpr double SETTLE_LIMIT_SECONDS = 30;

    ScriptRunner(std::vector<ScriptCommand> commands, ScriptTarget& target, std::ostream& output);

    // Runs commands until one needs frames to pass; returns how many. Zero means the
    // script has stopped: at its end, at `quit` or at an error; or, on a target that may
    // not sleep, that `settle` waits for replies: ask again later, with no frame between.
    long long runUntilFrames();
    // On a target that may not sleep: whether the next frame waits for replies in lockstep.
    bool holdsNextFrame();
    bool isStopped() const { return stopped_; }
    bool quitRequested() const { return quit_; }
    // "line N: what failed"; empty while all went well.
    const std::string& getError() const { return error_; }

private:
    long long run(const ScriptCommand& command);
    void fail(const ScriptCommand& command, const std::string& message);
    void writeTree(const ScriptCommand& command);
    void tapOn(const ScriptCommand& command);
    void insertSolvingTaps(const ScriptCommand& command);
    long long settle(const ScriptCommand& command);
    // Holds the next frame, in real time, until every request out has its reply waiting.
    void awaitReplies();
    long long framesFor(double seconds) const;
    // One more frame while `arrived` is false and time is left; zero when it is true.
    long long awaitUntil(const ScriptCommand& command, bool arrived, const std::string& what);

    std::vector<ScriptCommand> commands_;
    ScriptTarget& target_;
    std::ostream& output_;
    size_t next_ = 0;
    bool stopped_ = false;
    bool quit_ = false;
    bool lockstep_ = false;
    // Frames of a command still to run one at a time in lockstep.
    long long lockstepFrames_ = 0;
    std::optional<std::chrono::steady_clock::time_point> awaitDeadline_;
    // Since when `settle`, or lockstep's next frame, has waited for replies.
    std::optional<std::chrono::steady_clock::time_point> settleSince_;
    std::optional<std::chrono::steady_clock::time_point> lockstepSince_;
    bool settleHolds_ = false;
    std::string error_;
};
