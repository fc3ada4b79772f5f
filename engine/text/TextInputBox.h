#pragma once

#include "engine/Node.h"

#include <functional>
#include <string>

namespace engine {

class ClippingNode;
class Label;
class Sprite;
class TextInputBox;

// What a text input box tells its delegate. Every operation does nothing by default.
class TextInputBoxDelegate {
public:
    virtual ~TextInputBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(TextInputBox*) {}
    virtual void editBoxEditingDidEnd(TextInputBox*) {}
    virtual void editBoxTextChanged(TextInputBox*, const std::string&) {}
    virtual void editBoxReturn(TextInputBox*) {}
};

// The label of the keyboard's return key.
enum class ReturnKeyType { Default, Done, Send, Search, Go };

// A one-line text field over a background picture stretched to its size. A tap inside
// starts editing (the box takes the keyboard focus), a tap outside or the return key ends
// it. The host feeds the focused box: typed text, backspace and return; it learns through
// the focus hook when to show or hide its text input. Anchored at its centre.
class TextInputBox : public Node {
public:
    // Null when the background picture (optional: "" for none) cannot be loaded.
    static TextInputBox* create(const Size& size, const std::string& backgroundFile);
    ~TextInputBox() override;

    // Cut to the maximum length; tells the delegate nothing.
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setPlaceholder(const std::string& text);
    const std::string& getPlaceholder() const { return placeholder_; }
    void setFont(const std::string& fontFile, float fontSize);
    void setFontColor(Color3B color);
    Color3B getFontColor() const { return fontColor_; }
    void setPlaceholderFont(const std::string& fontFile, float fontSize);
    void setPlaceholderFontColor(Color3B color);
    // In characters; below 0 (the default) there is no limit.
    void setMaxLength(int length);
    int getMaxLength() const { return maxLength_; }
    void setReturnType(ReturnKeyType type) { returnType_ = type; }
    ReturnKeyType getReturnType() const { return returnType_; }
    // Not owned.
    void setDelegate(TextInputBoxDelegate* delegate) { delegate_ = delegate; }
    TextInputBoxDelegate* getDelegate() const { return delegate_; }

    // Focus: one box at a time edits.
    void beginEditing();
    void endEditing();
    bool isEditing() const { return getFocused() == this; }
    static TextInputBox* getFocused();
    // Called with the box that took the focus, or null when editing ended.
    static void setFocusHook(std::function<void(TextInputBox* focused)> hook);

    // Input from the host while this box edits. Control characters are dropped and the
    // text stops at the maximum length; false when nothing was added.
    bool insertText(const std::string& utf8);
    // Removes the last character.
    void deleteBackward();
    // The return key: the delegate hears it, then editing ends.
    void pressReturn();

    // The parts shown: the typed text and, while there is none, the placeholder.
    Label* getTextLabel() const { return textLabel_; }
    Label* getPlaceholderLabel() const { return placeholderLabel_; }

    void setContentSize(const Size& size) override;
    void onExit() override;

protected:
    TextInputBox() = default;

private:
    bool initWithBackground(const Size& size, const std::string& backgroundFile);
    bool hits(const Touch* touch) const;
    void listenToTouches();
    void changeText(const std::string& text);
    void refresh();
    void layout();

    std::string text_;
    std::string placeholder_;
    std::string fontFile_;
    float fontSize_ = 20;
    std::string placeholderFontFile_;
    float placeholderFontSize_ = 20;
    Color3B fontColor_ = Color3B::WHITE;
    Color3B placeholderColor_ = Color3B(166, 166, 166);
    int maxLength_ = -1;
    ReturnKeyType returnType_ = ReturnKeyType::Default;
    TextInputBoxDelegate* delegate_ = nullptr;

    Sprite* background_ = nullptr;
    ClippingNode* clip_ = nullptr;
    Label* textLabel_ = nullptr;
    Label* placeholderLabel_ = nullptr;
    Sprite* caret_ = nullptr;
};

} // namespace engine
