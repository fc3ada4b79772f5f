#pragma once

#include "Shell/LumTags.h"
#include "Space/SPButton.h"

#include <functional>
#include <string>

// The game's button: its node tag (a LUM_TAGS value) selects its look, one picture, a plate
// with an inside icon, or a text. configure() builds the look for the current tag and
// stretches it over the button's size; it may run again after the tag changed.
class LumButton : public SPButton {
public:
    using Completion = std::function<void()>;

    // Neither size nor look yet: set the size, then configure().
    static LumButton* createWith(int tag);
    static LumButton* createAndConfigure(int tag, const engine::Size& size);

    void configure();

    // Shows (fading to `opacity`) or hides the inside icon after `delay` seconds.
    void turnOnInsideAnimationAfter(float delay, float opacity, bool hide);
    // The sound button's four states: all on, effects only, music only, all off.
    void soundButtonTogglle();

    // The bubble over the invite button (tag 52 only); while shown, a press on it counts.
    void setSendThisToFriendBubble(bool show, float delay, Completion completion);
    bool inviteButtonContainsBubble();
    void setSlotsFullBubble(bool show, float delay, Completion completion);
    bool containsFullSlotsBubble();

    // The picture a kind shows (the plate for the inside-icon kinds); empty for the text
    // kinds and for tags without a look.
    static std::string pictureFor(int tag);
    // The inside icon of the plate kinds; empty for the others.
    static std::string insideIconFor(int tag);

protected:
    LumButton() = default;

private:
    void buildLook();
    void addInsideIcon(const std::string& icon);
    void addCentredLabel(const std::string& text);
    void addLogOutLabel();
    void fillSize();
    engine::Sprite* bubble(int tag, const std::string& picture);
    void growBubble(engine::Sprite* bubble, float delay, Completion completion);

    // The inside icon's own scale when it was made: it stands inside the plate, which
    // scales it already, so it grows back to this and not to the plate's scale.
    float iconScaleX_ = 1;
    float iconScaleY_ = 1;
};
