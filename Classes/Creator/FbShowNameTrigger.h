#pragma once

#include "engine/Sprite.h"

class LumButton;

// The panel on which the player chooses whether published levels show the author's name;
// the chosen answer is tinted green.
class FbShowNameTrigger : public engine::Sprite {
public:
    static constexpr const char* HIDE_NAME_KEY = "disableFbShowName";

    static FbShowNameTrigger* create(engine::Size size);

    virtual engine::Sprite* getTitle() const { return title_; }
    virtual engine::Sprite* getQuestion() const { return question_; }
    virtual LumButton* getYes() const { return yes_; }
    virtual LumButton* getNo() const { return no_; }

    static bool getCacheHideFbname();
    // Stores the wish (only when it changed) and recolours the answers.
    void setDisableFbName(bool hide);
    void configure();

protected:
    FbShowNameTrigger() = default;

private:
    bool build(engine::Size size);

    engine::Sprite* title_ = nullptr;
    engine::Sprite* question_ = nullptr;
    LumButton* yes_ = nullptr;
    LumButton* no_ = nullptr;
};
