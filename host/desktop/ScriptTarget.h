#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What an automation script drives. Points are game points from the top-left corner of
// the frame, y downwards.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;

    virtual void touchDown(float x, float y) = 0;
    virtual void touchMove(float x, float y) = 0;
    virtual void touchUp(float x, float y) = 0;
    virtual void backKey() = 0;
    // Into the text box being edited, if any.
    virtual void typeText(const std::string& text) = 0;
    virtual void pressReturn() = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    // Seconds per frame the game runs at now.
    virtual double frameInterval() const = 0;
    // Writes the current frame as a PNG; false with a reason in `error`.
    virtual bool saveScreenshot(const std::string& path, std::string& error) = 0;
    // The running scene's nodes as one line of JSON.
    virtual std::string sceneTreeJson() = 0;
    // HTTP requests sent whose replies the game has not handled yet.
    virtual size_t requestsInFlight() = 0;
    // Those of them whose replies have not come back yet (the others wait for a frame).
    virtual size_t requestsUnanswered() const = 0;
    // Whether the runner may hold the thread while it waits for replies in real time; a
    // browser page may not, as its replies come on that very thread.
    virtual bool maySleep() const { return true; }
    // Blocks until the pictures asked for in the background are decoded and wait for a
    // frame (or the decoder waits for the game to take those it is ahead by); only called
    // where the runner may sleep.
    virtual void awaitPictures() {}
    // One point per quarter turn that solves the board on the screen; nothing without one.
    virtual std::optional<std::vector<std::pair<float, float>>> solvingTaps() = 0;
};
