/*
 * Builds a screen from engine nodes and keeps four counters that its labels show. init() adds the
 * parts one after another, and positions are fractions of the visible size. Touches on the button,
 * the return of the text box, the back key and the calls from DemoApplication each change a
 * counter or a text and then rewrite the label concerned. The label pointers are set during
 * init(), so the handlers and the note methods need a scene that has come through create().
 */
#include "DemoScene.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/GradientLayer.h"
#include "engine/KeyListener.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* FONT = "fonts/NotoSans-Regular.ttf";
constexpr const char* PICTURE = "shapes/5_1.png";
constexpr const char* FIELD = "universal/white_box.png";

engine::Size screen() {
    return engine::Director::getInstance().getVisibleSize();
}

} // namespace

DemoScene* DemoScene::create() {
    auto* scene = new DemoScene();
    // init() runs before the scene is handed out; when it gives false, the caller gets null.
    return engine::autoreleasedOrNull(scene, scene->init());
}

bool DemoScene::init() {
    if (!Scene::init()) {
        return false;
    }
    addBackground();
    addTitle();
    addPicture();
    addButton();
    addTextBox();
    // The status label has to exist before the back key is listened to, because the key handler
    // rewrites it.
    addStatus();
    listenToBackKey();
    return true;
}

void DemoScene::addBackground() {
    auto* background = engine::GradientLayer::create(TOP_COLOR, BOTTOM_COLOR);
    background->setName("background");
    // The order -1 puts the gradient behind the children added with the default order.
    addChild(background, -1);
}

void DemoScene::addTitle() {
    engine::Label* title = makeLabel("Engine demo", 28, "title");
    title->setPosition(screen().width / 2, screen().height * 0.9f);
    addChild(title);
}

// Four corner pictures turned to close one loop, tinted through the group and turning
// together; plain squares when the picture is missing.
void DemoScene::addPicture() {
    // On a screen 640 wide, side is 96 and the loop's box is 192 x 192. The quarter {1, 0, 0} is
    // then centred at (144, 48), the lower right, and keeps its unturned picture.
    const float side = screen().width * 0.15f;
    auto* loop = engine::Node::create();
    loop->setContentSize(engine::Size(side * 2, side * 2));
    loop->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    loop->setCascadeColorEnabled(true);
    loop->setColor(engine::Color3B(120, 220, 255));
    loop->setPosition(screen().width / 2, screen().height * 0.64f);
    loop->setName("picture");
    // The corner opens left and top; each quarter of the loop turns it to face the middle.
    const struct {
        float column, row, degrees;
    } quarters[] = {{0, 1, 180}, {1, 1, 270}, {0, 0, 90}, {1, 0, 0}};
    for (const auto& quarter : quarters) {
        engine::Sprite* corner = engine::Sprite::create(PICTURE);
        if (corner == nullptr) {
            corner = engine::Sprite::create();
            corner->setTextureRect(engine::Rect(0, 0, side * 0.9f, side * 0.9f));
        }
        // Scales the corner to a width of side: a picture 48 wide with side 96 gets scale 2. The
        // lower limit of 1 keeps a picture of zero width from dividing by zero.
        corner->setScale(side / std::max(corner->getContentSize().width, 1.0f));
        corner->setRotation(quarter.degrees);
        corner->setPosition(side * (quarter.column + 0.5f), side * (quarter.row + 0.5f));
        loop->addChild(corner);
    }
    // A full turn of 360 degrees ends where it began, so repeating it shows no jump.
    loop->runAction(engine::RepeatForever::create(engine::RotateBy::create(4, 360)));
    addChild(loop);
}

void DemoScene::addButton() {
    button_ = engine::Sprite::create();
    button_->setTextureRect(engine::Rect(0, 0, screen().width * 0.5f, screen().height * 0.1f));
    button_->setColor(BUTTON_BLUE);
    button_->setPosition(screen().width / 2, screen().height * 0.34f);
    button_->setName("button");
    addChild(button_);

    tapsLabel_ = makeLabel("Taps: 0", 22, "taps");
    // The label is a child of the button, so its position is counted within the button and half
    // the content size centres it.
    tapsLabel_->setPosition(button_->getContentSize().width / 2,
                            button_->getContentSize().height / 2);
    button_->addChild(tapsLabel_);

    auto* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    // A touch outside gives false and leaves the colour alone; one inside shows the pressed
    // colour, which the two handlers below take back.
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        if (!buttonHit(touch)) {
            return false;
        }
        button_->setColor(BUTTON_PRESSED);
        return true;
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        if (buttonHit(touch)) {
            buttonTapped();
        } else {
            // The finger left the button before it was lifted, so nothing is counted and the
            // colour returns to the one that belongs to the present count.
            button_->setColor(taps_ % 2 == 0 ? BUTTON_BLUE : BUTTON_ORANGE);
        }
    };
    listener->onTouchCancelled = [this](engine::Touch*, engine::Event*) {
        button_->setColor(taps_ % 2 == 0 ? BUTTON_BLUE : BUTTON_ORANGE);
    };
    engine::Director::getInstance().getInputDispatcher().addTouchListener(listener, button_);
}

void DemoScene::addTextBox() {
    const engine::Size size(screen().width * 0.7f, screen().height * 0.07f);
    engine::TextInputBox* box = engine::TextInputBox::create(size, FIELD);
    // Without the field picture the box is made again with an empty picture name, so the demo
    // still has its text box.
    if (box == nullptr) {
        box = engine::TextInputBox::create(size, "");
    }
    box->setFont(FONT, 20);
    box->setFontColor(engine::Color3B(30, 30, 60));
    box->setPlaceholderFont(FONT, 20);
    box->setPlaceholder("Type here");
    box->setMaxLength(24);
    box->setReturnType(engine::ReturnKeyType::Done);
    // The scene is the box's delegate: editBoxReturn() receives the finished text and echoes it.
    box->setDelegate(this);
    box->setPosition(screen().width / 2, screen().height * 0.2f);
    box->setName("textbox");
    addChild(box);

    echoLabel_ = makeLabel("Entered: -", 18, "entered");
    echoLabel_->setPosition(screen().width / 2, screen().height * 0.13f);
    addChild(echoLabel_);
}

void DemoScene::addStatus() {
    statusLabel_ = makeLabel("", 16, "status");
    statusLabel_->setPosition(screen().width / 2, screen().height * 0.05f);
    addChild(statusLabel_);
    // Fills the label, created empty, with the zero counts at once.
    showStatus();
}

void DemoScene::listenToBackKey() {
    auto* listener = engine::KeyListener::create();
    listener->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
        if (key == engine::KeyCode::Back) {
            ++backs_;
            showStatus();
        }
    };
    engine::Director::getInstance().getInputDispatcher().addKeyListener(listener, this);
}

bool DemoScene::buttonHit(const engine::Touch* touch) const {
    // Measures the touch in the button's own space, so the test against a rectangle at (0, 0)
    // holds wherever the button is placed.
    const engine::Vec2 local = button_->convertTouchToNodeSpace(touch);
    const engine::Size& size = button_->getContentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(local);
}

void DemoScene::buttonTapped() {
    // The count goes up before the colour is chosen: the first tap makes it 1, odd, and the button
    // orange; the second makes it blue again.
    ++taps_;
    tapsLabel_->setString("Taps: " + std::to_string(taps_));
    button_->setColor(taps_ % 2 == 0 ? BUTTON_BLUE : BUTTON_ORANGE);
}

void DemoScene::editBoxReturn(engine::TextInputBox* box) {
    echoLabel_->setString("Entered: " + box->getText());
}

void DemoScene::noteBackground() {
    ++backgrounds_;
    showStatus();
}

void DemoScene::noteForeground() {
    ++foregrounds_;
    showStatus();
}

void DemoScene::showStatus() {
    statusLabel_->setString("back " + std::to_string(backs_) + "  background " +
                            std::to_string(backgrounds_) + "  foreground " +
                            std::to_string(foregrounds_));
}

// The name is set as the node's name, so each text can be found by it in the scene tree.
engine::Label* DemoScene::makeLabel(const std::string& text, float fontSize, const char* name) {
    engine::Label* label = engine::Label::create(text, FONT, fontSize);
    label->setName(name);
    return label;
}
