#pragma once

#include "engine/Layer.h"
#include "engine/TextInputBox.h"

#include <functional>

namespace engine {
class Label;
class Node;
} // namespace engine

class LumButton;

// The end of a time challenge: phase 1 shows the time and asks for a name and an e-mail
// address, phase 2 thanks the player. It takes every touch while it is up.
class TimeChallengeFinish : public engine::Layer, public engine::TextInputBoxDelegate {
public:
    using Callback = std::function<void(TimeChallengeFinish*)>;
    static constexpr int TAG = 123;
    static constexpr int Z_ORDER = 20;
    static constexpr int ENTRANCE_ACTION_TAG = 1;

    static TimeChallengeFinish* create(float time);
    bool init() override;

    void editBoxEditingDidBegin(engine::TextInputBox*) override {}
    void editBoxEditingDidEnd(engine::TextInputBox*) override {}
    void editBoxTextChanged(engine::TextInputBox*, const std::string&) override {}
    void editBoxReturn(engine::TextInputBox*) override {}

    virtual float getTime() { return time_; }
    virtual void setTime(float time) { time_ = time; }
    virtual int getPhase() { return phase_; }
    virtual void setPhase(int phase, bool animated, const std::function<void()>& done);
    virtual Callback getOnThankYouForPlaying() { return onThankYou_; }
    virtual void setOnThankYouForPlaying(Callback callback) { onThankYou_ = std::move(callback); }
    virtual Callback getDidNextButton() { return didNext_; }
    virtual void setDidNextButton(Callback callback) { didNext_ = std::move(callback); }

    // Stores the result (time with six decimals, name, e-mail), then calls back; an e-mail
    // over 100 characters is refused with a note on the form and nothing happens.
    void didSelectNextButton();
    static constexpr const char* EMAIL_TOO_LONG_TEXT =
        "THIS E-MAIL IS TOO LONG:\nAT MOST 100 CHARACTERS";
    static constexpr const char* NOT_SENT_TEXT = "YOUR RESULT WAS NOT SENT:\nNO E-MAIL ADDRESS";
    engine::Label* getFormNote() { return formNote_; }
    engine::Label* getThanksNote() { return thanksNote_; }

    engine::TextInputBox* getNameBox() { return nameBox_; }
    engine::TextInputBox* getEmailBox() { return emailBox_; }
    engine::Label* getTimeLabel() { return timeLabel_; }
    LumButton* getNextButton() { return nextButton_; }
    engine::Node* getFormPanel() { return form_; }
    engine::Node* getThanksPanel() { return thanks_; }

private:
    TimeChallengeFinish() = default;

    void buildForm();
    void buildThanks();
    engine::TextInputBox* addBox(const char* picture, float heightFraction, const char* caption,
                                 int maxLength);
    void addCaption(const char* text, engine::Node* above);
    void placeCaption(engine::Label* caption, engine::Node* above);

    float time_ = 0;
    int phase_ = 0;
    engine::Node* form_ = nullptr;
    engine::Node* thanks_ = nullptr;
    engine::TextInputBox* nameBox_ = nullptr;
    engine::TextInputBox* emailBox_ = nullptr;
    engine::Label* timeLabel_ = nullptr;
    engine::Label* formNote_ = nullptr;
    engine::Label* thanksNote_ = nullptr;
    LumButton* nextButton_ = nullptr;
    Callback onThankYou_;
    Callback didNext_;
};
