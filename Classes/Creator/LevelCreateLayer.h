#pragma once

#include "Board/LumLayer.h"
#include "Core/GameConstants.h"

#include "engine/Size.h"

#include <string>

class CustomTransitionDelegate;
class LoadingLayer;
class LumButton;
namespace engine {
class Label;
class Scene;
class Sprite;
} // namespace engine

// The base of the creator screens: colour 2 under a fainter grid, a back button and the
// back key that both call `onBackButtonPress`, a title label, and a waiting indicator.
class LevelCreateLayer : public LumLayer {
public:
    static constexpr float TRANSITION_SECONDS = lumora::TRANSITION_SECONDS;
    static constexpr const char* FONT = lumora::DISPLAY_FONT;

    bool init() override;

    // Pops to the previous scene sliding in from the left.
    virtual void onBackButtonPress();
    virtual LoadingLayer* getLoading();
    virtual void setLoading(LoadingLayer* loading) { loading_ = loading; }
    virtual bool getInstantRedirected() const { return instantRedirected_; }
    virtual void setInstantRedirected(bool redirected) { instantRedirected_ = redirected; }

    LumButton* getBackButton();
    engine::Label* getTitleLabel();
    // Puts the image, fitted to the height, to the left of the title.
    void addImageToTitle(engine::Sprite* image, engine::Size size);
    // The title's text with a picture of `file` fitted to 0.065 W by 0.062 W beside it.
    void setTitleWithImage(const std::string& text, const std::string& file);

    // Sizes multiplied by the aspect ratio on 4:3 screens.
    static float aspectScaled(float value);
    static bool is4to3();
    static float scaledFont(float size);
    // Pushes a scene holding the screen under `screenTag`, sliding in from the right, with
    // the transition tagged and told to the delegate.
    static void pushScreen(engine::Node* screen, int screenTag, int transitionTag,
                           CustomTransitionDelegate* delegate);

protected:
    LevelCreateLayer() = default;
    void onBackKey() override { onBackButtonPress(); }

private:
    LumButton* backButton_ = nullptr;
    engine::Label* titleLabel_ = nullptr;
    LoadingLayer* loading_ = nullptr;
    bool instantRedirected_ = false;
};
