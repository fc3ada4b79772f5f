/*
 * Shows a tinted layer with a text and closes it on a tap. create() stores the callback before
 * init() builds the contents and attaches a touch listener to the panel. The end of a touch leads
 * to close(), which removes the panel first and then runs the callback.
 */
#include "InterstitialPanel.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"

namespace {

constexpr uint8_t PANEL_OPACITY = 235;
constexpr const char* FONT = "fonts/NotoSans-Regular.ttf";
// The font size follows the panel's width: 400 points wide gives 20.
constexpr float FONT_SHARE_OF_WIDTH = 0.05f;

} // namespace

InterstitialPanel* InterstitialPanel::create(std::function<void()> closed) {
    auto* panel = new InterstitialPanel();
    panel->closed_ = std::move(closed);
    return engine::autoreleasedOrNull(panel, panel->init());
}

bool InterstitialPanel::init() {
    if (!Layer::init()) {
        return false;
    }
    const engine::Size size = getContentSize();
    engine::Sprite* shade = engine::Sprite::create();
    shade->setTextureRect(engine::Rect(engine::Vec2::ZERO, size));
    shade->setColor({20, 24, 40});
    shade->setOpacity(PANEL_OPACITY);
    shade->setPosition(size.width / 2, size.height / 2);
    addChild(shade);
    engine::Label* text = engine::Label::create("Advertisement\n\nTap to close", FONT,
                                                FONT_SHARE_OF_WIDTH * size.width,
                                                engine::Size::ZERO, engine::TextAlignment::Center);
    text->setPosition(size.width / 2, size.height / 2);
    addChild(text);

    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    // Accepting each touch, together with swallowing, keeps it from the screen underneath and
    // makes its end arrive at this listener.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { close(); };
    engine::Director::getInstance().getInputDispatcher().addTouchListener(listener, this);
    return true;
}

void InterstitialPanel::close() {
    // Removal can drop the last reference to the panel. The extra one keeps the panel and closed_
    // alive until the callback has returned.
    retain();
    removeFromParent(true);
    if (closed_) {
        closed_();
    }
    release();
}
