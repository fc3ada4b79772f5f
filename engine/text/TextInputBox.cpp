/*
 * Keeps one line of UTF-8 text and shows it through a text label, a placeholder label and a caret,
 * all inside a clipping node. Setters for text, fonts and colours store their value and run
 * refresh(), which pushes the whole state into those parts and ends in layout(), which places
 * them. A pointer shared by all boxes names the one being edited, and the caret shows only while
 * it names this box. Host input passes through changeText(), which also tells the delegate;
 * setText() skips that.
 */
#include "engine/TextInputBox.h"

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

#include <algorithm>

namespace engine {

namespace {

// Not owned. The destructor clears it, so it does not outlive the box it names.
TextInputBox* focused = nullptr;
std::function<void(TextInputBox*)> focusHook;

constexpr float caretWidth = 2;

// UTF-8 continuation bytes have the form 10xxxxxx; every other byte begins a character. "é" is C3
// A9: C3 counts, A9 does not.
bool startsCharacter(unsigned char byte) {
    return (byte & 0xC0) != 0x80;
}

size_t characterCount(const std::string& text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
        return startsCharacter(static_cast<unsigned char>(byte));
    }));
}

// The first `count` characters.
std::string firstCharacters(const std::string& text, size_t count) {
    // The cut falls where character number count + 1 begins, so no character is split. For "aéb"
    // and 2, "b" at byte 3 finds seen equal to 2 and the first 3 bytes are returned.
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (startsCharacter(static_cast<unsigned char>(text[i])) && seen++ == count) {
            return text.substr(0, i);
        }
    }
    return text;
}

// Line breaks and tabs go too, which keeps the text on one line. Bytes from 0x80 up pass, so
// multi-byte characters stay whole.
std::string withoutControlCharacters(const std::string& text) {
    std::string kept;
    for (char byte : text) {
        const auto code = static_cast<unsigned char>(byte);
        if (code >= 0x20 && code != 0x7F) {
            kept += byte;
        }
    }
    return kept;
}

} // namespace

TextInputBox* TextInputBox::create(const Size& size, const std::string& backgroundFile) {
    auto* box = new TextInputBox();
    return autoreleasedOrNull(box, box->initWithBackground(size, backgroundFile));
}

TextInputBox::~TextInputBox() {
    // A box destroyed while editing still lets the host know through the hook; unlike in
    // endEditing(), the delegate is not told.
    if (focused == this) {
        focused = nullptr;
        if (focusHook) {
            focusHook(nullptr);
        }
    }
}

bool TextInputBox::initWithBackground(const Size& size, const std::string& backgroundFile) {
    if (!Node::init()) {
        return false;
    }
    if (!backgroundFile.empty()) {
        background_ = Sprite::create(backgroundFile);
        if (background_ == nullptr) {
            return false;
        }
        addChild(background_, -1);
    }
    clip_ = ClippingNode::create();
    addChild(clip_);
    textLabel_ = Label::create("", fontFile_, fontSize_);
    placeholderLabel_ = Label::create("", placeholderFontFile_, placeholderFontSize_);
    caret_ = Sprite::create();
    // Anchored at the middle of the left edge, so layout() can place each part by where it starts.
    for (Node* part : std::initializer_list<Node*>{textLabel_, placeholderLabel_, caret_}) {
        part->setAnchorPoint(Vec2(0, 0.5f));
        clip_->addChild(part);
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(size);
    listenToTouches();
    refresh();
    return true;
}

void TextInputBox::listenToTouches() {
    TouchListener* listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        if (hits(touch)) {
            return true;
        }
        // A touch outside ends the editing but is not claimed.
        if (isEditing()) {
            endEditing();
        }
        return false;
    };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        // The focus is taken on release, and only if the touch is still inside, so dragging out of
        // the box does not start editing.
        if (hits(touch)) {
            beginEditing();
        }
    };
    Director::getInstance().getInputDispatcher().addTouchListener(listener, this);
}

bool TextInputBox::hits(const Touch* touch) const {
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(convertTouchToNodeSpace(touch));
}

void TextInputBox::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (clip_ != nullptr) {
        layout();
    }
}

void TextInputBox::setText(const std::string& text) {
    const std::string clean = withoutControlCharacters(text);
    // A negative limit must be caught before the cast, which would turn it into a huge count.
    // Control characters are already gone and use up none of the limit.
    text_ = maxLength_ >= 0 ? firstCharacters(clean, static_cast<size_t>(maxLength_)) : clean;
    refresh();
}

void TextInputBox::setPlaceholder(const std::string& text) {
    placeholder_ = text;
    refresh();
}

void TextInputBox::setFont(const std::string& fontFile, float fontSize) {
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    // The placeholder takes the text's font only until it has one of its own; a second setFont()
    // leaves it with the first font.
    if (placeholderFontFile_.empty()) {
        placeholderFontFile_ = fontFile;
        placeholderFontSize_ = fontSize;
    }
    refresh();
}

void TextInputBox::setFontColor(Color3B color) {
    fontColor_ = color;
    refresh();
}

void TextInputBox::setPlaceholderFont(const std::string& fontFile, float fontSize) {
    placeholderFontFile_ = fontFile;
    placeholderFontSize_ = fontSize;
    refresh();
}

void TextInputBox::setPlaceholderFontColor(Color3B color) {
    placeholderColor_ = color;
    refresh();
}

void TextInputBox::setMaxLength(int length) {
    maxLength_ = length;
    // Cuts the present text to the new limit at once; raising the limit later does not bring the
    // rest back.
    setText(text_);
}

TextInputBox* TextInputBox::getFocused() {
    return focused;
}

void TextInputBox::setFocusHook(std::function<void(TextInputBox*)> hook) {
    focusHook = std::move(hook);
}

void TextInputBox::beginEditing() {
    if (focused == this) {
        return;
    }
    // The other box finishes first, so the hook gets null and then this box.
    if (focused != nullptr) {
        focused->endEditing();
    }
    focused = this;
    refresh();
    if (focusHook) {
        focusHook(this);
    }
    if (delegate_ != nullptr) {
        delegate_->editBoxEditingDidBegin(this);
    }
}

void TextInputBox::endEditing() {
    if (focused != this) {
        return;
    }
    // Cleared before the calls below: refresh() then hides the caret, and a nested endEditing()
    // returns at the check above.
    focused = nullptr;
    refresh();
    if (focusHook) {
        focusHook(nullptr);
    }
    if (delegate_ != nullptr) {
        delegate_->editBoxEditingDidEnd(this);
    }
}

bool TextInputBox::insertText(const std::string& utf8) {
    if (!isEditing()) {
        return false;
    }
    std::string added = withoutControlCharacters(utf8);
    if (maxLength_ >= 0) {
        // The minimum keeps the unsigned subtraction from wrapping below zero. With a limit of 5
        // and 3 characters present, room is 2 and "xyz" adds "xy".
        const size_t room = static_cast<size_t>(maxLength_) -
                            std::min(characterCount(text_), static_cast<size_t>(maxLength_));
        added = firstCharacters(added, room);
    }
    if (added.empty()) {
        return false;
    }
    changeText(text_ + added);
    return true;
}

void TextInputBox::deleteBackward() {
    if (!isEditing() || text_.empty()) {
        return;
    }
    // Walks back over continuation bytes to the start of the last character: in "aé" (61 C3 A9)
    // cut goes from 2 to 1, leaving "a".
    size_t cut = text_.size() - 1;
    while (cut > 0 && !startsCharacter(static_cast<unsigned char>(text_[cut]))) {
        --cut;
    }
    changeText(text_.substr(0, cut));
}

void TextInputBox::pressReturn() {
    if (!isEditing()) {
        return;
    }
    if (delegate_ != nullptr) {
        delegate_->editBoxReturn(this);
    }
    // Does nothing if the delegate has already ended the editing.
    endEditing();
}

void TextInputBox::changeText(const std::string& text) {
    text_ = text;
    refresh();
    if (delegate_ != nullptr) {
        delegate_->editBoxTextChanged(this, text_);
    }
}

void TextInputBox::onExit() {
    endEditing();
    Node::onExit();
}

void TextInputBox::refresh() {
    if (clip_ == nullptr) {
        return;
    }
    textLabel_->setFontFile(fontFile_);
    textLabel_->setFontSize(fontSize_);
    textLabel_->setString(text_);
    textLabel_->setColor(fontColor_);
    textLabel_->setVisible(!text_.empty());
    placeholderLabel_->setFontFile(placeholderFontFile_);
    placeholderLabel_->setFontSize(placeholderFontSize_);
    placeholderLabel_->setString(placeholder_);
    placeholderLabel_->setColor(placeholderColor_);
    placeholderLabel_->setVisible(text_.empty() && !placeholder_.empty());
    caret_->setTextureRect(Rect(0, 0, caretWidth, fontSize_));
    caret_->setColor(fontColor_);
    caret_->setVisible(isEditing());
    // Must come last, since it measures the text label with the font and string just set.
    layout();
}

// Text starts at a small inset; once it is too long its end (with the caret) stays in view.
void TextInputBox::layout() {
    const Size& size = getContentSize();
    if (background_ != nullptr) {
        const Size& picture = background_->getContentSize();
        background_->setPosition(Vec2(size.width / 2, size.height / 2));
        // A picture without width or height keeps scale 1 instead of dividing by zero.
        background_->setScaleX(picture.width > 0 ? size.width / picture.width : 1);
        background_->setScaleY(picture.height > 0 ? size.height / picture.height : 1);
    }
    clip_->setContentSize(size);
    const float inset = std::min(size.width * 0.05f, 10.0f);
    const float textWidth = text_.empty() ? 0 : textLabel_->getContentSize().width;
    // In a box 200 wide the inset is 10. Text 50 wide starts at 10; text 250 wide starts at 200 -
    // 10 - 250 - 2 = -62, which puts the caret at 188 and its right edge at 190.
    const float left = std::min(inset, size.width - inset - textWidth - caretWidth);
    textLabel_->setPosition(Vec2(left, size.height / 2));
    placeholderLabel_->setPosition(Vec2(inset, size.height / 2));
    caret_->setPosition(Vec2(left + textWidth, size.height / 2));
}

} // namespace engine
