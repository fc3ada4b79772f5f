/*
 * Translates SDL events into the engine's touch, key and text calls. handle() sorts events by
 * type, and the mouse and text events end in the same public methods a script calls directly.
 * Those methods share touching_, which lets a touch begin only when none is active and lets it
 * move, end or be cancelled only while one is. The constructor also ties SDL's text input to the
 * focus of text boxes, and the destructor unties it.
 */
#include "DesktopInput.h"

#include "engine/Director.h"
#include "engine/TextInputBox.h"

#include <SDL2/SDL.h>

#include <utility>

namespace {

// Mouse and script share this one touch id, so there is at most one touch at a time.
constexpr int MOUSE_TOUCH = 0;

engine::InputDispatcher& dispatcher() {
    return engine::Director::getInstance().getInputDispatcher();
}

// Touch positions stay in window coordinates, lastX_ and lastY_ included, and are converted here
// only as they are dispatched.
engine::Vec2 world(float x, float y) {
    return engine::Director::getInstance().windowToWorld({x, y});
}

} // namespace

DesktopInput::DesktopInput(Callbacks callbacks) : callbacks_(std::move(callbacks)) {
    // SDL starts with text input on; only an editing text box wants it.
    SDL_StopTextInput();
    // SDL sends text events only while text input is on, so the hook switches it with the focus; a
    // null box means that nothing is being edited any more.
    engine::TextInputBox::setFocusHook([](engine::TextInputBox* focused) {
        if (focused != nullptr) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    });
}

DesktopInput::~DesktopInput() {
    // An empty function replaces the hook, so focus changes after this object is gone no longer
    // reach SDL.
    engine::TextInputBox::setFocusHook({});
}

void DesktopInput::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        handleMouseButton(event, event.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEMOTION:
        // The button state is checked as well as touching_, so moving the mouse with the left
        // button up does not drag a touch that a script began.
        if (touching_ && (event.motion.state & SDL_BUTTON_LMASK) != 0) {
            touchMove(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        handleKey(event, event.type == SDL_KEYDOWN);
        break;
    case SDL_TEXTINPUT:
        typeText(event.text.text);
        break;
    case SDL_WINDOWEVENT:
        handleWindow(event);
        break;
    case SDL_QUIT:
        callbacks_.quit();
        break;
    default:
        break;
    }
}

void DesktopInput::handleMouseButton(const SDL_Event& event, bool down) {
    if (event.button.button != SDL_BUTTON_LEFT) {
        return;
    }
    const float x = static_cast<float>(event.button.x);
    const float y = static_cast<float>(event.button.y);
    if (down) {
        touchDown(x, y);
    } else {
        touchUp(x, y);
    }
}

void DesktopInput::handleKey(const SDL_Event& event, bool down) {
    const SDL_Keycode key = event.key.keysym.sym;
    engine::TextInputBox* editing = engine::TextInputBox::getFocused();
    // Returning here keeps backHeld_ unset, so the later release of this Backspace is not taken
    // for the back key. Key repeats are not filtered out, so holding the key goes on deleting.
    if (editing != nullptr && down && key == SDLK_BACKSPACE) {
        editing->deleteBackward();
        return;
    }
    if (editing != nullptr && down && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
        editing->pressReturn();
        return;
    }
    // Return reaches this point when no box is editing or when it is released, and is dropped
    // here.
    if (key != SDLK_ESCAPE && key != SDLK_BACKSPACE) {
        return;
    }
    // Only a release whose press went out as the back key is one: not a key repeat, not
    // the end of a Backspace that deleted text.
    if (down && !backHeld_ && event.key.repeat == 0) {
        // Escape and Backspace share this flag: if one is pressed while the other is held, no
        // second press goes out, and the first release of either ends the back key.
        backHeld_ = true;
        dispatcher().keyPressed(engine::KeyCode::Back);
    } else if (!down && backHeld_) {
        backHeld_ = false;
        dispatcher().keyReleased(engine::KeyCode::Back);
    }
}

void DesktopInput::handleWindow(const SDL_Event& event) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
        // The touch is cancelled before the callback, so the game sees it finished before it goes
        // to the background.
        cancelTouch();
        callbacks_.enterBackground();
        break;
    case SDL_WINDOWEVENT_RESTORED:
        callbacks_.enterForeground();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // The button may come up over another window: the touch cannot end normally.
        cancelTouch();
        break;
    case SDL_WINDOWEVENT_CLOSE:
        callbacks_.quit();
        break;
    default:
        break;
    }
}

void DesktopInput::touchDown(float x, float y) {
    if (touching_) {
        // A second press during a touch is ignored, for example a mouse click while a script holds
        // its touch down.
        return;
    }
    touching_ = true;
    lastX_ = x;
    lastY_ = y;
    dispatcher().touchBegan(MOUSE_TOUCH, world(x, y));
}

void DesktopInput::touchMove(float x, float y) {
    // A move to the last position is dropped, so the game hears only of real changes.
    if (!touching_ || (x == lastX_ && y == lastY_)) {
        return;
    }
    lastX_ = x;
    lastY_ = y;
    dispatcher().touchMoved(MOUSE_TOUCH, world(x, y));
}

void DesktopInput::touchUp(float x, float y) {
    if (!touching_) {
        return;
    }
    // Cleared before dispatching, so a touch handler that leads back into this class finds no
    // active touch.
    touching_ = false;
    dispatcher().touchEnded(MOUSE_TOUCH, world(x, y));
}

void DesktopInput::cancelTouch() {
    if (!touching_) {
        return;
    }
    touching_ = false;
    // A cancellation comes without a position of its own, so the last known one is sent.
    dispatcher().touchCancelled(MOUSE_TOUCH, world(lastX_, lastY_));
}

void DesktopInput::backKey() {
    // Press and release go out together and backHeld_ is left alone, so a scripted back key does
    // not disturb a key held on the keyboard.
    dispatcher().keyPressed(engine::KeyCode::Back);
    dispatcher().keyReleased(engine::KeyCode::Back);
}

void DesktopInput::typeText(const char* utf8) {
    // With no text box in focus the text is dropped.
    if (engine::TextInputBox* editing = engine::TextInputBox::getFocused()) {
        editing->insertText(utf8);
    }
}

void DesktopInput::pressReturn() {
    if (engine::TextInputBox* editing = engine::TextInputBox::getFocused()) {
        editing->pressReturn();
    }
}
