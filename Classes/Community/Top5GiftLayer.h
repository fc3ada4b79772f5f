#pragma once

#include "engine/Layer.h"

#include <functional>
#include <memory>
#include <vector>

class LumButton;
class SPGesture;
class Top5Gift;

namespace engine {
class Label;
class Node;
class Sprite;
} // namespace engine

// The screen after the last puzzle of the daily top five: the gift to collect (phase 1),
// the collected gift (phase 2) or, when today's gift was collected already, the advice to
// come back tomorrow (phase 3). It takes every touch, so nothing beneath reacts.
class Top5GiftLayer : public engine::Layer {
public:
    using Callback = std::function<void(Top5GiftLayer*)>;
    using Done = std::function<void()>;

    static constexpr int TAG = 123;
    static constexpr int Z_ORDER = 20;
    // Action tag on the layer while phase 1 builds up.
    static constexpr int PHASE_ONE_ACTION_TAG = 1;

    static Top5GiftLayer* create();
    ~Top5GiftLayer() override;
    bool init() override;

    void setPhase(int phase, bool animated, Done done = {});
    int getPhase() const { return phase_; }

    int getReward() const { return reward_; }
    void setReward(int reward) { reward_ = reward; }
    const Callback& getDidNextButtonCallback() const { return didNext_; }
    void setDidNextButtonCallback(Callback callback) { didNext_ = std::move(callback); }
    const Callback& getDidSelectReceiveGift() const { return didReceive_; }
    void setDidSelectReceiveGift(Callback callback) { didReceive_ = std::move(callback); }

    engine::Label* getTitle() const { return title_; }
    engine::Label* getCaption() const { return caption_; }
    LumButton* getGiftButton() const { return giftButton_; }
    LumButton* getNextButton() const { return nextButton_; }
    Top5Gift* getGift() const { return gift_; }

protected:
    Top5GiftLayer() = default;

private:
    void showGiftToCollect(bool animated);
    void showGiftCollected(bool animated);
    void showNoRewardToday(bool animated);
    engine::Sprite* addPicture(const char* picture, float widthFraction, float y, bool animated);
    engine::Label* addText(const char* text, float size, float y, bool animated);
    LumButton* addButton(int tag, float y, bool animated);
    void appear(engine::Node* node, bool animated);
    void receiveGift();
    void next();

    int reward_ = 0;
    int phase_ = 0;
    Callback didReceive_;
    Callback didNext_;
    engine::Sprite* starIcon_ = nullptr;
    engine::Label* title_ = nullptr;
    engine::Label* caption_ = nullptr;
    LumButton* giftButton_ = nullptr;
    LumButton* nextButton_ = nullptr;
    engine::Sprite* giftIcon_ = nullptr;
    Top5Gift* gift_ = nullptr;
    // The ring behind the button made last.
    engine::Sprite* lastRing_ = nullptr;
    std::vector<engine::Node*> phaseOneParts_;
    std::unique_ptr<SPGesture> gesture_;
};
