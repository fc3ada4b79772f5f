#pragma once

#include "Shell/PromptLayer.h"

class LumButton;

// A one-time full-screen advertisement for the level creator that builds itself up in
// timed phases and asks "TRY IT?". While shown it takes every touch.
class LevelCreatorPromotion : public PromptLayer {
public:
    static constexpr int LAST_PHASE = 5;

    static LevelCreatorPromotion* create();
    ~LevelCreatorPromotion() override;
    bool init() override;

    virtual engine::Sprite* getShape() const { return shape_; }
    virtual engine::Sprite* getBg() const { return bg_; }
    virtual engine::Sprite* getTitle() const { return title_; }
    virtual engine::Sprite* getShare() const { return share_; }
    virtual engine::Label* getQuestion() const { return question_; }
    virtual LumButton* getYes() const { return yes_; }
    virtual LumButton* getNo() const { return no_; }
    virtual int getPhase() const { return phase_; }
    virtual void setPhase(int phase) { phase_ = phase; }

    // Nothing when the phase is the current one; each phase's end asks for the next.
    void animatePhase(int phase);
    void hide(bool animated, const Done& done);

protected:
    LevelCreatorPromotion() = default;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

private:
    engine::Sprite* picture(const char* file, float width, engine::Vec2 position);
    void popIn(engine::Node* node, float targetScale, float seconds);
    void dropIn(engine::Sprite* sprite, float delay, bool last);

    engine::Sprite* shape_ = nullptr;
    engine::Sprite* bg_ = nullptr;
    engine::Sprite* title_ = nullptr;
    engine::Sprite* share_ = nullptr;
    engine::Label* question_ = nullptr;
    LumButton* yes_ = nullptr;
    LumButton* no_ = nullptr;
    int phase_ = 0;
    float shapeScale_ = 1;
};
