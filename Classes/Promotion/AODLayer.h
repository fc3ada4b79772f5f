#pragma once

#include "Promotion/AODTypes.h"

#include "engine/Color.h"
#include "engine/Layer.h"

#include <functional>

class AOD_UI_Listener;
class AODImageSprite;

namespace engine {
class Event;
class Sprite;
class Texture;
class Touch;
} // namespace engine

// The modal banner: a dimming backdrop, the picture and the yes and no buttons. It claims
// every touch while it is up, so nothing under it hears them.
class AODLayer : public engine::Layer {
public:
    static AODLayer* create();
    bool init() override;
    ~AODLayer() override;

    void setBgColor(engine::Color3B color);
    // Lays out the content from the main texture; false when there is none.
    void prepare(const std::function<void(bool)>& done);
    void show();
    // Fades everything out, then runs `done` once.
    void hide(const std::function<void()>& done);
    // Yes for the yes button and the picture, no for the no button.
    void didSelect(engine::Node* element);

    virtual engine::Sprite* getBody();
    virtual engine::Sprite* getYesButton() { return yesButton_; }
    virtual engine::Sprite* getNoButton() { return noButton_; }
    virtual engine::Texture* getMainTexture() { return mainTexture_; }
    virtual void setMainTexture(engine::Texture* texture);
    virtual bool getPrepared() { return prepared_; }
    virtual engine::Node* getSelectedButton() { return selected_; }
    virtual AOD_UI_Listener* getUIListener() { return listener_; }
    virtual void setUIListener(AOD_UI_Listener* listener) { listener_ = listener; }
    virtual aoday::TRANSITION_TYPE getTransitionType() { return transitionType_; }
    virtual void setTransitionType(aoday::TRANSITION_TYPE type) { transitionType_ = type; }
    virtual engine::Sprite* getBg();
    virtual aoday::UI_BUTTON_POS getYn_buttonsPos() { return buttonsPos_; }
    virtual void setYn_buttonsPos(aoday::UI_BUTTON_POS pos) { buttonsPos_ = pos; }
    virtual bool getTapOnImageIsYes() { return tapOnImageIsYes_; }
    virtual void setTapOnImageIsYes(bool yes) { tapOnImageIsYes_ = yes; }
    AODImageSprite* getImage() { return image_; }

private:
    AODLayer() = default;

    void addImage();
    void addButtons();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    engine::Node* elementAt(engine::Vec2 point);
    void unselect();

    engine::Sprite* body_ = nullptr;
    engine::Sprite* yesButton_ = nullptr;
    engine::Sprite* noButton_ = nullptr;
    engine::Texture* mainTexture_ = nullptr;
    bool prepared_ = false;
    engine::Node* selected_ = nullptr;
    AOD_UI_Listener* listener_ = nullptr;
    aoday::TRANSITION_TYPE transitionType_ = aoday::TRANSITION_FADE;
    engine::Sprite* bg_ = nullptr;
    aoday::UI_BUTTON_POS buttonsPos_ = aoday::BUTTONS_YES_NO;
    bool tapOnImageIsYes_ = true;
    AODImageSprite* image_ = nullptr;
    engine::Color3B bgColor_ = engine::Color3B::WHITE;
    bool hiding_ = false;
};
