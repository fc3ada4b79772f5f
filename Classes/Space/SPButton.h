#pragma once

#include "Space/SPSprite.h"

#include "engine/Size.h"
#include "engine/Vec2.h"

#include <functional>

class SPGesture;

namespace engine {
class Touch;
}

// A press button: an invisible body of a given size that defines the hit area, and a content
// sprite that shows the picture. The picture shrinks while pressed; a release inside clicks.
// A press is refused while the button is inactive, invisible or inside an invisible parent,
// so the touch goes on to whatever lies below.
class SPButton : public SPSprite {
public:
    using SenderCallback = std::function<void(engine::Ref*)>;
    using VoidCallback = std::function<void()>;

    static SPButton* createWithSize(const engine::Size& size);
    ~SPButton() override;

    // Plain: the body has no picture.
    bool init() override;
    void setContentSize(const engine::Size& size) override;
    void reloadContentSize();

    SPSprite* getContentSprite();
    const engine::Size& getSize() const { return size_; }
    void setSize(const engine::Size& size) { size_ = size; }

    void setContentScale(float scale);
    void setContentScaleX(float scale);
    void setContentScaleY(float scale);
    float getContentScale() const { return contentScale_; }
    float getContentScaleX() const { return contentScaleX_; }
    float getContentScaleY() const { return contentScaleY_; }

    void setTouchAreaScale(float scale);
    void setTouchAreaScaleX(float scale) { touchAreaScaleX_ = scale; }
    void setTouchAreaScaleY(float scale) { touchAreaScaleY_ = scale; }
    float getTouchAreaScaleX() const { return touchAreaScaleX_; }
    float getTouchAreaScaleY() const { return touchAreaScaleY_; }

    virtual void setActive(bool active) { active_ = active; }
    bool isActive() const { return active_; }

    // The click (release inside); the void form only when no sender callback is set.
    void setTouchDownCallback(SenderCallback callback) { touchDown_ = std::move(callback); }
    void setVoidTouchDownCallback(VoidCallback callback) { voidTouchDown_ = std::move(callback); }
    void setTouchBeginCallback(SenderCallback callback) { touchBegin_ = std::move(callback); }
    void setTouchInsideCallback(SenderCallback callback) { touchInside_ = std::move(callback); }
    void setTouchOutsideCallback(SenderCallback callback) { touchOutside_ = std::move(callback); }

    // A world point inside the bounding box scaled by the touch area scales, around the
    // button's position.
    bool isTouchingButton(engine::Vec2 worldPoint) const;
    float getSelectScale() const { return selectScale_; }
    void onSelectScale();
    void onDeselectScale();

    SPGesture* getGesture() const { return gesture_; }

protected:
    SPButton();

    // Half the body's size: where the content sprite rests.
    engine::Vec2 bodyCentre() const;

private:
    bool pressBegan(engine::Touch* touch);
    void pressMoved(engine::Touch* touch);
    void pressEnded(engine::Touch* touch);
    bool insideVisibleTree() const;

    SPSprite* contentSprite_ = nullptr;
    engine::Size size_;
    SPGesture* gesture_ = nullptr;
    bool active_ = true;
    float touchAreaScaleX_ = 1.0f;
    float touchAreaScaleY_ = 1.0f;
    float contentScale_ = 1.0f;
    float contentScaleX_ = 1.0f;
    float contentScaleY_ = 1.0f;
    SenderCallback touchDown_;
    SenderCallback touchBegin_;
    VoidCallback voidTouchDown_;
    SenderCallback touchOutside_;
    SenderCallback touchInside_;
    float selectScale_ = 0.95f;
    // Set while the body's own rectangle is being changed, which reports a new content size.
    bool reshaping_ = false;
};
