/*
 * Drives the text input box with taps, direct editing calls and rendered pixels. The fixture draws
 * one configured box and keeps two separate traces: the delegate's callbacks as strings and the
 * focus hook's reports as pointers. The tests compare whole traces, so an extra, missing or
 * reordered notification fails them. The hook is static and captures the fixture, so it has to be
 * cleared before the fixture goes away.
 */
#include "support/RenderTestSupport.h"

#include "engine/Label.h"
#include "engine/TextInputBox.h"

using engine::TextInputBox;
using engine::Vec2;

namespace {

const char* const fontPath = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";

// Flattens the callbacks into one list of strings, so the order between different kinds of event
// can be compared with a single vector.
class RecordingDelegate : public engine::TextInputBoxDelegate {
public:
    void editBoxEditingDidBegin(TextInputBox*) override { events.push_back("begin"); }
    void editBoxEditingDidEnd(TextInputBox*) override { events.push_back("end"); }
    void editBoxTextChanged(TextInputBox*, const std::string& text) override {
        events.push_back("text " + text);
    }
    void editBoxReturn(TextInputBox*) override { events.push_back("return"); }
    std::vector<std::string> events;
};

} // namespace

class TextInputBoxTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Installed before the box exists, so the trace starts with the box's first focus change.
        TextInputBox::setFocusHook(
            [this](TextInputBox* focused) { focusChanges.push_back(focused); });
        box = TextInputBox::create(engine::Size(40, 16), "");
        ASSERT_NE(box, nullptr);
        box->setPosition(Vec2(32, 32));
        box->setFont(fontPath, 8);
        box->setPlaceholder("E-MAIL");
        box->setMaxLength(5);
        box->setReturnType(engine::ReturnKeyType::Done);
        box->setDelegate(&delegate);
        drawFrame(box);
    }
    void TearDown() override {
        // The hook outlives the test and holds this fixture's address; left in place, a later
        // focus change would write into a destroyed vector.
        TextInputBox::setFocusHook({});
        RenderTest::TearDown();
    }

    TextInputBox* box = nullptr;
    RecordingDelegate delegate;
    std::vector<TextInputBox*> focusChanges;
};

TEST_F(TextInputBoxTest, TapInsideFocusesAndTapOutsideEnds) {
    driver.tap(Vec2(20, 30));
    EXPECT_TRUE(box->isEditing());
    EXPECT_EQ(TextInputBox::getFocused(), box);
    driver.tap(Vec2(5, 5));
    EXPECT_FALSE(box->isEditing());
    // A null pointer in the trace records that the focus went away.
    EXPECT_EQ(focusChanges, (std::vector<TextInputBox*>{box, nullptr}));
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(TextInputBoxTest, TypingRespectsTheMaximumLengthInCharacters) {
    EXPECT_FALSE(box->insertText("x")) << "no typing without the focus";
    box->beginEditing();
    // The accented letter takes two bytes and the tab is dropped, so six typed characters' worth
    // of input leaves four characters in five bytes.
    EXPECT_TRUE(box->insertText("h\xC3\xA9l\tl"));
    EXPECT_EQ(box->getText(), "h\xC3\xA9ll") << "control characters are dropped";
    // One place is left of five: the first letter fills it and the "w" is cut, yet the call
    // returns true because something went in.
    EXPECT_TRUE(box->insertText("\xC3\xB6w"));
    EXPECT_EQ(box->getText(), "h\xC3\xA9ll\xC3\xB6") << "five characters, seven bytes";
    EXPECT_FALSE(box->insertText("!"));
    box->deleteBackward();
    EXPECT_EQ(box->getText(), "h\xC3\xA9ll") << "a whole character goes";
    // The unfocused "x" and the refused "!" leave no event; deleting reports the text that
    // remains.
    EXPECT_EQ(delegate.events,
              (std::vector<std::string>{"begin", "text h\xC3\xA9ll", "text h\xC3\xA9ll\xC3\xB6",
                                        "text h\xC3\xA9ll"}));
    // Lowering the limit also trims text already in the box, from four characters to two.
    box->setMaxLength(2);
    EXPECT_EQ(box->getText(), "h\xC3\xA9");
}

TEST_F(TextInputBoxTest, ReturnKeyTellsTheDelegateThenEndsEditing) {
    box->beginEditing();
    box->pressReturn();
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"begin", "return", "end"}));
    EXPECT_EQ(box->getReturnType(), engine::ReturnKeyType::Done);
}

TEST_F(TextInputBoxTest, PlaceholderShowsOnlyWhileEmpty) {
    EXPECT_TRUE(box->getPlaceholderLabel()->isVisible());
    EXPECT_EQ(box->getPlaceholderLabel()->getString(), "E-MAIL");
    EXPECT_FALSE(box->getTextLabel()->isVisible());
    box->setText("ab");
    EXPECT_FALSE(box->getPlaceholderLabel()->isVisible());
    EXPECT_TRUE(box->getTextLabel()->isVisible());
    EXPECT_EQ(box->getTextLabel()->getString(), "ab");
    EXPECT_TRUE(delegate.events.empty()) << "setting the text tells nobody";
}

TEST_F(TextInputBoxTest, OneBoxEditsAtATimeAndLeavingTheSceneEndsEditing) {
    TextInputBox* other = TextInputBox::create(engine::Size(10, 10), "");
    other->setPosition(Vec2(50, 55));
    box->getParent()->addChild(other);
    box->beginEditing();
    other->beginEditing();
    EXPECT_FALSE(box->isEditing());
    EXPECT_TRUE(other->isEditing());
    other->removeFromParent();
    EXPECT_EQ(TextInputBox::getFocused(), nullptr);
    // Moving the focus reports null between the two boxes, and removing the second box adds the
    // last null.
    EXPECT_EQ(focusChanges, (std::vector<TextInputBox*>{box, nullptr, other, nullptr}));
}

TEST_F(TextInputBoxTest, TypedTextIsDrawnInTheFontColour) {
    box->setFontColor(engine::Color3B::GREEN);
    box->beginEditing();
    box->insertText("WW");
    driver.step();
    const auto frame = backend->getWindow().readPixels();
    int green = 0;
    // A box of 40 by 16 centred on (32, 32) spans x 12 to 52 and y 24 to 40, which gives 640
    // pixels to scan.
    for (int y = 24; y < 40; ++y) {
        for (int x = 12; x < 52; ++x) {
            green += at(*frame, x, y).g > 128 ? 1 : 0;
        }
    }
    EXPECT_GT(green, 10);
    EXPECT_LT(at(*frame, 5, 5).g, 10);
}
