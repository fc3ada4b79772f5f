#pragma once

#include "Space/SPSprite.h"

#include "engine/Vec2.h"

#include <functional>
#include <string>

class SPButton;

namespace engine {
class Label;
class Sprite;
} // namespace engine

// The button of the community player that solves the puzzle. Its uses come from a stock of
// slots kept in the settings store: each use takes one; below a full stock a one-hour
// refill timer runs on the engine's wall clock and then fills the stock up. The button
// shows the slots left and, tapped with none left, a bubble with the time until the refill.
class AutoComplete : public SPSprite {
public:
    using SelectCallback = std::function<void(AutoComplete*)>;
    using Done = std::function<void()>;
    using UseDone = std::function<void(bool)>;

    static constexpr int FULL_STOCK = 20;
    static constexpr int REFILL_SECONDS = 3600;
    static constexpr int FIRST_GRANT = 10;
    static constexpr const char* SLOTS_KEY = "acslotsk";
    static constexpr const char* REFILL_START_KEY = "acsRefillStart";
    static constexpr const char* FIRST_LOAD_KEY = "acfirstload";

    // The stock, usable without a button.
    static int getAutoCompleteSlots();
    // Never below 0; a full stock stops the timer, a short one starts it when stopped.
    static void setSlots(int slots);
    static void addSlots(int slots);
    // Fills the stock when the refill time is up.
    static void refreshSlots();
    static int getAutoCompleteLastRefillTime();
    static long getAutoCompleteTimeTillRefillDone();
    // "MM:SS", or "HH:MM:SS" from one hour on.
    static std::string getAutoCompleteTimeLeftToRefil();
    static bool isAutoCompleteTimerStopped();
    static void restartAutoCompleteRefillTime();
    static void stopAutoCompleteRefillTimer();

    static AutoComplete* createWithSize(float side);

    void reloadData(bool animated, Done done = {});
    // Takes a slot and reports true; with none left shows the refill bubble and reports false.
    void use(bool animated, UseDone done);
    void setActive(bool active, bool animated, Done done = {});
    void showNumberOfSlots(int slots);
    // Slides to the hide point or back to the show point.
    void setHidden(bool hidden);
    void setTouchEnabled(bool enabled);
    void reloadRefillLabelText();

    bool getActive() const { return active_; }
    engine::Vec2 getHidePoint() const { return hidePoint_; }
    void setHidePoint(engine::Vec2 point) { hidePoint_ = point; }
    engine::Vec2 getShowPoint() const { return showPoint_; }
    void setShowPoint(engine::Vec2 point) { showPoint_ = point; }
    SPButton* getContentButton();
    engine::Sprite* getLogoIcon();
    engine::Sprite* getCounterIcon();
    engine::Label* getCounterLabel();
    engine::Sprite* getTextBubble();
    engine::Label* getRefillLabel();
    bool getIsHidden() const { return hidden_; }
    const SelectCallback& getDidSelectCallback() const { return didSelect_; }
    void setDidSelectCallback(SelectCallback callback) { didSelect_ = std::move(callback); }
    // Whether the refill bubble is fading in, showing or fading out.
    bool isBubbleAnimating();

protected:
    AutoComplete() = default;

private:
    static bool isRefillDue();
    bool initWithSide(float side);
    void doSchedule();
    void shouldFocunOn();
    void shouldFocunOff();
    void didSelect();
    void showBubble();
    engine::Sprite* makeIcon(const char* picture, float widthFraction);

    bool active_ = false;
    bool hidden_ = false;
    engine::Vec2 hidePoint_;
    engine::Vec2 showPoint_;
    SPButton* contentButton_ = nullptr;
    engine::Sprite* logoIcon_ = nullptr;
    engine::Sprite* counterIcon_ = nullptr;
    engine::Label* counterLabel_ = nullptr;
    engine::Sprite* textBubble_ = nullptr;
    engine::Label* refillLabel_ = nullptr;
    SelectCallback didSelect_;
};
