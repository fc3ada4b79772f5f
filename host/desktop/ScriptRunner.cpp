/*
 * Plays a list of commands one after another, telling the caller how many frames to run before it
 * asks again. runUntilFrames hands each command to run, which acts on the target at once and
 * returns the frames it needs. A command that has to be asked again steps next_ back, so that the
 * same command comes up on the next call. Whatever ends the script, be it the end of the list,
 * quit or fail, does so by setting stopped_. In lockstep a long wait is handed out as single
 * frames, with replies awaited before each.
 */
#include "ScriptRunner.h"

#include "engine/WallClock.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, ScriptTarget& target,
                           std::ostream& output)
    : commands_(std::move(commands)), target_(target), output_(output) {}

long long ScriptRunner::runUntilFrames() {
    // Frames left over from an earlier command go out before the next command is looked at. A wait
    // of 3 frames in lockstep gives 1 with 2 left, then 1 with 1 left, then 1 with none.
    if (lockstepFrames_ > 0) {
        --lockstepFrames_;
        awaitReplies();
        return 1;
    }
    while (!stopped_) {
        if (next_ >= commands_.size()) {
            stopped_ = true;
            break;
        }
        // next_ moves on before the command runs, so within run it already names the following
        // command; the `--next_` in settle and awaitUntil and the insertion in insertSolvingTaps
        // count on that.
        const long long frames = run(commands_[next_++]);
        // A zero from settle can mean "not yet" instead of "done". Without leaving here the loop
        // would run settle again at once and never give the thread back for the replies to come
        // in.
        if (settleHolds_) {
            settleHolds_ = false;
            return 0;
        }
        if (frames > 0 && !stopped_) {
            if (!lockstep_) {
                return frames;
            }
            lockstepFrames_ = frames - 1;
            awaitReplies();
            return 1;
        }
    }
    return 0;
}

// Returns the frames to run before the next command; zero lets runUntilFrames go straight on, so a
// row of such commands all act between the same two frames.
long long ScriptRunner::run(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
    case Kind::Tap:
        target_.touchDown(command.x, command.y);
        target_.touchUp(command.x, command.y);
        return 0;
    case Kind::TapOn:
        tapOn(command);
        return 0;
    case Kind::Press:
        target_.touchDown(command.x, command.y);
        return 0;
    case Kind::Move:
        target_.touchMove(command.x, command.y);
        return 0;
    case Kind::Release:
        target_.touchUp(command.x, command.y);
        return 0;
    case Kind::Back:
        target_.backKey();
        return 0;
    case Kind::Type:
        target_.typeText(command.text);
        return 0;
    case Kind::Enter:
        target_.pressReturn();
        return 0;
    case Kind::Wait:
        return framesFor(command.seconds);
    case Kind::Clock:
        engine::WallClock::advance(command.seconds);
        return 0;
    case Kind::Frames:
        return command.frames;
    case Kind::Await:
        // The closing quote in the searched text makes the whole class name match, not just its
        // beginning. The search takes in the whole tree, so a node that is not visible counts too.
        // It relies on the JSON having no space after the colon.
        return awaitUntil(command,
                          target_.sceneTreeJson().find("\"type\":\"" + command.text + "\"") !=
                              std::string::npos,
                          "no " + command.text + " came");
    case Kind::Idle:
        return awaitUntil(command, target_.requestsInFlight() == 0, "requests still in flight");
    case Kind::Screenshot: {
        std::string why;
        if (!target_.saveScreenshot(command.text, why)) {
            fail(command, "cannot save screenshot '" + command.text + "': " + why);
        }
        return 0;
    }
    case Kind::Tree:
        writeTree(command);
        return 0;
    case Kind::Solve:
        insertSolvingTaps(command);
        return 0;
    case Kind::Settle:
        return settle(command);
    case Kind::Lockstep:
        lockstep_ = true;
        return 0;
    case Kind::Background:
        target_.enterBackground();
        return 0;
    case Kind::Foreground:
        target_.enterForeground();
        return 0;
    case Kind::Quit:
        quit_ = true;
        stopped_ = true;
        return 0;
    }
    return 0;
}

// Waits in real time until the game has its answers, running a frame only to hand the
// replies over once all of them are back: game time must not run ahead of the network, or
// the game's own waiting gives up, and how many frames it runs must not follow the network.
long long ScriptRunner::settle(const ScriptCommand& command) {
    using Clock = std::chrono::steady_clock;
    // Set only on the first ask, as one settle may be run many times over; each way out that ends
    // the wait clears it, so the next settle starts with its full time.
    if (!settleSince_) {
        settleSince_ = Clock::now();
    }
    while (target_.requestsInFlight() > 0) {
        // All replies are back but not yet handled: one frame lets the game take them, then settle
        // runs again, since handling them may have sent new requests. The clock starts afresh for
        // those.
        if (target_.requestsUnanswered() == 0) {
            settleSince_.reset();
            --next_;
            return 1;
        }
        if (Clock::now() - *settleSince_ > std::chrono::duration<double>(SETTLE_LIMIT_SECONDS)) {
            settleSince_.reset();
            fail(command, "requests still unanswered after 30 seconds");
            return 0;
        }
        // settleSince_ is kept here, so the time limit runs on across the calls that find the
        // replies still out.
        if (!target_.maySleep()) {
            --next_;
            settleHolds_ = true;
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    settleSince_.reset();
    return 0;
}

void ScriptRunner::tapOn(const ScriptCommand& command) {
    // The tree is read at the moment of the tap, so the centre fits the nodes as they stand now.
    // Down and up follow with no frame between them.
    const auto centre = findNodeCentre(target_.sceneTreeJson(), command.pattern);
    if (!centre) {
        fail(command, "no node on the screen matches");
        return;
    }
    target_.touchDown(centre->first, centre->second);
    target_.touchUp(centre->first, centre->second);
}

// Every reply and every picture decoded in the background then reaches the game in the frame
// after it was asked for, whatever the network's and the machine's speed, so that runs
// repeat frame for frame.
void ScriptRunner::awaitReplies() {
    // Set before the early return, because a target that may not sleep relies on holdsNextFrame
    // instead, and that measures its time from here.
    lockstepSince_ = std::chrono::steady_clock::now();
    if (!target_.maySleep()) {
        return;
    }
    target_.awaitPictures();
    while (holdsNextFrame()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool ScriptRunner::holdsNextFrame() {
    using Clock = std::chrono::steady_clock;
    // Once the limit has passed the frame goes ahead without the replies, where settle would fail
    // the script. Before the first awaitReplies there is no start time and nothing is held.
    return lockstep_ && lockstepSince_ &&
           Clock::now() - *lockstepSince_ < std::chrono::duration<double>(SETTLE_LIMIT_SECONDS) &&
           target_.requestsUnanswered() > 0;
}

// Each quarter turn is a tap and the time the turn takes, run as the next commands.
void ScriptRunner::insertSolvingTaps(const ScriptCommand& command) {
    auto taps = target_.solvingTaps();
    if (!taps) {
        fail(command, "there is no board with a solvable level to solve");
        return;
    }
    std::vector<ScriptCommand> steps;
    for (const auto& [x, y] : *taps) {
        // Copying the `solve` command keeps its line number, so a failure in one of these steps is
        // reported at the line the script's writer knows.
        ScriptCommand tap = command;
        tap.kind = ScriptCommand::Kind::Tap;
        tap.x = x;
        tap.y = y;
        ScriptCommand wait = command;
        wait.kind = ScriptCommand::Kind::Wait;
        wait.seconds = TURN_SECONDS;
        steps.push_back(tap);
        steps.push_back(wait);
    }
    // next_ already points past `solve`, so the steps run before whatever follows it; two taps put
    // in four commands. `command` refers to an element of commands_, which the insertion may move,
    // so it must not be used after this.
    commands_.insert(commands_.begin() + static_cast<std::ptrdiff_t>(next_), steps.begin(),
                     steps.end());
}

void ScriptRunner::writeTree(const ScriptCommand& command) {
    const std::string json = target_.sceneTreeJson();
    if (command.text.empty()) {
        // Flushed at once, so whoever reads the output has the whole tree while the script is
        // still running.
        output_ << json << '\n' << std::flush;
        return;
    }
    std::ofstream file(command.text, std::ios::binary | std::ios::trunc);
    file << json << '\n';
    // Closing writes out what is still buffered, so the check below also catches a failure that
    // shows only then, such as a full disk.
    file.close();
    if (!file) {
        fail(command, "cannot write the tree to '" + command.text + "'");
    }
}

long long ScriptRunner::framesFor(double seconds) const {
    const double interval = target_.frameInterval();
    // No time to wait, or no usable frame length, gives no frames, which also keeps the division
    // below from a zero divisor. Otherwise a part of a frame counts as a whole one: 0.51 s at 1/60
    // s is 30.6, so 31 frames.
    if (seconds <= 0 || interval <= 0) {
        return 0;
    }
    // A tiny allowance keeps 0.5 s at 1/60 s from becoming 31 frames by rounding.
    return static_cast<long long>(std::ceil(seconds / interval - 1e-6));
}

long long ScriptRunner::awaitUntil(const ScriptCommand& command, bool arrived,
                                   const std::string& what) {
    const auto now = std::chrono::steady_clock::now();
    // The deadline is in real time and is set on the first ask only, as the command is run again
    // after each frame.
    if (!awaitDeadline_) {
        awaitDeadline_ = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(command.seconds));
    }
    // Looked at before the deadline, so something that arrives just as time runs out still counts.
    // With 0 seconds given, the first look is the only one.
    if (arrived) {
        awaitDeadline_.reset();
        return 0;
    }
    if (now >= *awaitDeadline_) {
        awaitDeadline_.reset();
        std::ostringstream message;
        message << what << " within " << command.seconds << " s";
        fail(command, message.str());
        return 0;
    }
    // Ask for this command again after the frame.
    --next_;
    return 1;
}

void ScriptRunner::fail(const ScriptCommand& command, const std::string& message) {
    error_ = "line " + std::to_string(command.line) + ": " + message;
    stopped_ = true;
}
