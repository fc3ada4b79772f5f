#pragma once

#include "engine/Layer.h"

#include <functional>

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
} // namespace engine

// Base of the full-screen prompts: a layer that, while its touch block is on, takes every
// touch so nothing below reacts, with a background, a red header, a content container of
// phone proportions and a title, each made on first use.
class GameLayer : public engine::Layer {
public:
    static GameLayer* create();
    bool init() override;

    void update(float dt) override;
    virtual void animateOnEnter();
    // The base plays nothing and does not call `done`.
    virtual void animateOnExit(std::function<void()> done);
    virtual bool getTouchBlock() const { return touchBlock_; }
    virtual void setTouchBlock(bool block) { touchBlock_ = block; }

    engine::Sprite* getBg();
    engine::Sprite* getHeader();
    engine::Sprite* getContainer();
    engine::Label* getTitleLabel();

protected:
    GameLayer() = default;

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

private:
    bool touchBlock_ = true;
    engine::Sprite* bg_ = nullptr;
    engine::Sprite* header_ = nullptr;
    engine::Sprite* container_ = nullptr;
    engine::Label* titleLabel_ = nullptr;
};
