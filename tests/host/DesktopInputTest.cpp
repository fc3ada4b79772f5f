/*
 * Feeds hand-built SDL events straight into DesktopInput, without SDL's own queue, and checks what
 * comes out on the engine's side. The fixture registers a touch and a key listener with the
 * Director's dispatcher, and these, the window callbacks and the text box delegate all append
 * short words to one list. Comparing the whole list checks the order and also catches any extra
 * call, so events that must be ignored are mixed in with the others.
 */
#include "DesktopInput.h"

#include "engine/Director.h"
#include "engine/KeyListener.h"
#include "engine/TextInputBox.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The event starts zeroed, so fields not set here hold 0. SDL counts y from the top of the window.
SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// Here buttons is a mask of the buttons held down, such as SDL_BUTTON_LMASK, not a button number
// as in mouseButton.
SDL_Event mouseMotion(int x, int y, Uint32 buttons) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = buttons;
    return event;
}

// SDL sets repeat on the further key-down events it sends while a key is held.
SDL_Event key(bool down, SDL_Keycode code, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = code;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

SDL_Event windowEvent(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

// Hears every touch and key the desktop input hands the engine, as short words.
class DesktopInputTest : public ::testing::Test, public engine::TextInputBoxDelegate {
protected:
    void SetUp() override {
        engine::Director::getInstance().reset();
        // The height matters to the expected positions: y is turned over, so a click at 20 from
        // the top is heard as 700 - 20 = 680.
        engine::Director::getInstance().setFrameSize({400, 700});
        auto* touches = engine::TouchListener::create();
        touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            note("began", touch);
            return true;
        };
        touches->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
            note("moved", touch);
        };
        touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
            note("ended", touch);
        };
        touches->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) {
            note("cancelled", touch);
        };
        dispatcher().addTouchListener(touches, 1);
        auto* keys = engine::KeyListener::create();
        keys->onKeyPressed = [this](engine::KeyCode code, engine::Event*) {
            // Keys other than Back are recorded too, so one that slips through makes the
            // comparison fail.
            heard.push_back(code == engine::KeyCode::Back ? "back down" : "other key");
        };
        keys->onKeyReleased = [this](engine::KeyCode code, engine::Event*) {
            heard.push_back(code == engine::KeyCode::Back ? "back up" : "other key");
        };
        dispatcher().addKeyListener(keys, 1);
    }

    void TearDown() override {
        // The focused box is found through a static call, so it is not tied to one test. A test
        // that stops at a failed assertion may leave it editing, which is ended before the
        // director is reset.
        if (engine::TextInputBox* box = engine::TextInputBox::getFocused()) {
            box->endEditing();
        }
        engine::Director::getInstance().reset();
    }

    void editBoxReturn(engine::TextInputBox* box) override {
        heard.push_back("return " + box->getText());
    }

    static engine::InputDispatcher& dispatcher() {
        return engine::Director::getInstance().getInputDispatcher();
    }

    // Gives words such as "began 0 10,680": phase, touch id, then x and y cut to whole numbers.
    void note(const char* phase, const engine::Touch* touch) {
        heard.push_back(std::string(phase) + " " + std::to_string(touch->getId()) + " " +
                        std::to_string(static_cast<int>(touch->getLocation().x)) + "," +
                        std::to_string(static_cast<int>(touch->getLocation().y)));
    }

    // The order is background, foreground, quit. The lambdas hold this fixture, so a DesktopInput
    // made with them must not outlive it; each test keeps its own as a local.
    DesktopInput::Callbacks callbacks() {
        return {[this] { heard.push_back("background"); },
                [this] { heard.push_back("foreground"); }, [this] { heard.push_back("quit"); }};
    }

    std::vector<std::string> heard;
};

// Eight events leave three words. Motion with no button held, the right button, a second press and
// a second release are all dropped. The last motion carries the left button's mask, yet no touch
// is in progress any more, so the mask alone does not start one.
TEST_F(DesktopInputTest, TheLeftButtonIsTouchZeroWithYUpwards) {
    DesktopInput input(callbacks());
    input.handle(mouseMotion(5, 5, 0));
    input.handle(mouseButton(true, 10, 20));
    input.handle(mouseButton(true, 50, 50, SDL_BUTTON_RIGHT));
    input.handle(mouseMotion(30, 40, SDL_BUTTON_LMASK));
    input.handle(mouseButton(true, 30, 40));
    input.handle(mouseButton(false, 35, 45));
    input.handle(mouseButton(false, 35, 45));
    input.handle(mouseMotion(60, 60, SDL_BUTTON_LMASK));
    EXPECT_EQ(heard,
              (std::vector<std::string>{"began 0 10,680", "moved 0 30,660", "ended 0 35,655"}));
}

TEST_F(DesktopInputTest, LosingTheWindowCancelsTheTouchInProgress) {
    DesktopInput input(callbacks());
    input.handle(mouseButton(true, 10, 20));
    input.handle(mouseMotion(12, 22, SDL_BUTTON_LMASK));
    // The cancel uses the last known position, 12,678, because a window event carries none. The
    // release that follows finds no touch and stays silent.
    input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    input.handle(mouseButton(false, 12, 22));
    input.handle(mouseButton(true, 1, 1));
    // Minimizing ends the new touch first and reports the background afterwards.
    input.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    input.handle(windowEvent(SDL_WINDOWEVENT_RESTORED));
    // Closing the window and SDL_QUIT each call quit, hence the two words at the end.
    input.handle(windowEvent(SDL_WINDOWEVENT_CLOSE));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input.handle(quit);
    EXPECT_EQ(heard, (std::vector<std::string>{
                         "began 0 10,680", "moved 0 12,678", "cancelled 0 12,678", "began 0 1,699",
                         "cancelled 0 1,699", "background", "foreground", "quit", "quit"}));
}

TEST_F(DesktopInputTest, EscapeAndBackspaceAreTheBackKeyOncePerPress) {
    DesktopInput input(callbacks());
    input.handle(key(true, SDLK_ESCAPE));
    // A repeat while the key is held is not a new press, and the second release below has no press
    // left to match.
    input.handle(key(true, SDLK_ESCAPE, true));
    input.handle(key(false, SDLK_ESCAPE));
    input.handle(key(false, SDLK_ESCAPE));
    input.handle(key(true, SDLK_BACKSPACE));
    input.handle(key(false, SDLK_BACKSPACE));
    // Neither the letter nor Return reaches the key listener, or "other key" would be in the list.
    input.handle(key(true, SDLK_a));
    input.handle(key(false, SDLK_RETURN));
    EXPECT_EQ(heard, (std::vector<std::string>{"back down", "back up", "back down", "back up"}));
}

TEST_F(DesktopInputTest, AnEditingTextBoxTakesTextBackspaceAndReturn) {
    DesktopInput input(callbacks());
    engine::TextInputBox* box = engine::TextInputBox::create({200, 40}, "");
    ASSERT_NE(box, nullptr);
    box->setDelegate(this);
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // The last letter takes more than one byte in UTF-8, so the first Backspace shows whether
    // whole characters are removed.
    SDL_strlcpy(typed.text.text, "Zoë", sizeof(typed.text.text));
    // The box is not editing yet, so the text is dropped.
    input.handle(typed);
    EXPECT_EQ(box->getText(), "");

    box->beginEditing();
    input.handle(typed);
    // While the box edits, Backspace belongs to it and repeats count, unlike for the Back key: the
    // text goes from three letters to two, then to "Z", and typeText makes it "Ze". The release
    // gives no "back up" either.
    input.handle(key(true, SDLK_BACKSPACE));
    input.handle(key(true, SDLK_BACKSPACE, true));
    input.handle(key(false, SDLK_BACKSPACE));
    input.typeText("e");
    EXPECT_EQ(box->getText(), "Ze");
    input.handle(key(true, SDLK_RETURN));
    EXPECT_FALSE(box->isEditing());
    input.handle(key(false, SDLK_RETURN));
    // Return ended the editing, so Backspace is the Back key again.
    input.handle(key(true, SDLK_BACKSPACE));
    EXPECT_EQ(heard, (std::vector<std::string>{"return Ze", "back down"}));
}

} // namespace
