#pragma once

#include <functional>

union SDL_Event;

// Turns the desktop's events into what a phone would send the game: the left mouse
// button is touch 0, Escape and Backspace are the back key (Backspace deletes while a
// text box edits), typed text goes to the editing text box, minimising and restoring
// the window are going to the background and coming back, closing it quits.
class DesktopInput {
public:
    struct Callbacks {
        std::function<void()> enterBackground;
        std::function<void()> enterForeground;
        std::function<void()> quit;
    };

    explicit DesktopInput(Callbacks callbacks);
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    void handle(const SDL_Event& event);

    // The same input a script sends, in y-down frame points.
    void touchDown(float x, float y);
    void touchMove(float x, float y);
    void touchUp(float x, float y);
    void cancelTouch();
    void backKey();
    void typeText(const char* utf8);
    void pressReturn();
    bool isTouching() const { return touching_; }

private:
    void handleMouseButton(const SDL_Event& event, bool down);
    void handleKey(const SDL_Event& event, bool down);
    void handleWindow(const SDL_Event& event);

    Callbacks callbacks_;
    bool touching_ = false;
    bool backHeld_ = false;
    float lastX_ = 0;
    float lastY_ = 0;
};
