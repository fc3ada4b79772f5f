#pragma once

#include "engine/Color.h"
#include "engine/Scene.h"
#include "engine/TextInputBox.h"

namespace engine {
class Label;
class Sprite;
class Touch;
} // namespace engine

// A screen that shows the engine at work without the game: a gradient, a turning tinted
// picture, a button that counts taps and changes colour, a text box that echoes what is
// entered, and a line counting back keys and trips to the background.
class DemoScene : public engine::Scene, public engine::TextInputBoxDelegate {
public:
    static constexpr engine::Color3B BUTTON_BLUE{40, 120, 220};
    static constexpr engine::Color3B BUTTON_ORANGE{240, 140, 40};
    static constexpr engine::Color3B BUTTON_PRESSED{20, 60, 110};
    static constexpr engine::Color4B TOP_COLOR{24, 32, 64, 255};
    static constexpr engine::Color4B BOTTOM_COLOR{72, 40, 96, 255};

    static DemoScene* create();
    bool init() override;

    void noteBackground();
    void noteForeground();
    int getTapCount() const { return taps_; }

    void editBoxReturn(engine::TextInputBox* box) override;

private:
    DemoScene() = default;

    void addBackground();
    void addTitle();
    void addPicture();
    void addButton();
    void addTextBox();
    void addStatus();
    void listenToBackKey();
    bool buttonHit(const engine::Touch* touch) const;
    void buttonTapped();
    void showStatus();
    static engine::Label* makeLabel(const std::string& text, float fontSize, const char* name);

    engine::Sprite* button_ = nullptr;
    engine::Label* tapsLabel_ = nullptr;
    engine::Label* echoLabel_ = nullptr;
    engine::Label* statusLabel_ = nullptr;
    int taps_ = 0;
    int backs_ = 0;
    int backgrounds_ = 0;
    int foregrounds_ = 0;
};
