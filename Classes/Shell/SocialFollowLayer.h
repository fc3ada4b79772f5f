#pragma once

#include "Shell/GameLayer.h"

#include "engine/Color.h"

#include <functional>
#include <string>

class SPButton;

namespace engine {
class Label;
class Sprite;
} // namespace engine

enum SOCIAL_TYPE : int { SOCIAL_FACEBOOK = 1, SOCIAL_TWITTER = 2, SOCIAL_INSTAGRAM = 3 };

// The prompt to follow the game on one social network, with a reward for accepting. Its
// owner decides when to show it and removes it in the finish callback.
class SocialFollowLayer : public GameLayer {
public:
    static constexpr int AUTOCOMPLETE_REWARD = 5;
    static constexpr int FAVOURITE_SLOTS_REWARD = 10;

    static SocialFollowLayer* createWithType(SOCIAL_TYPE type);

    // "follow_social_%i" for the type.
    static std::string followKey(int type);
    // Whether the player follows all three networks.
    static bool followsAll();
    // The first network not followed yet, 0 when there is none.
    static int firstNotFollowed();
    static engine::Color3B get_color_by_type(SOCIAL_TYPE type);

    void prepare(bool animated);
    void on_ok_button_press();
    void no_thanks_button_press();

    SOCIAL_TYPE getType() const { return type_; }
    engine::Label* getTitle() const { return title_; }
    engine::Label* getRewardLabel() const { return rewardLabel_; }
    SPButton* getOkButton() const { return okButton_; }
    SPButton* getNoThanksButton() const { return noThanksButton_; }

    std::function<void()> finishCallback;

protected:
    SocialFollowLayer() = default;

private:
    bool initWithType(SOCIAL_TYPE type);
    void fitTitle();
    void addBackground();
    void addGrid();
    void addRays();
    void addIcon();
    void addBadge();
    SPButton* addButton(const char* picture, float x, std::function<void()> press);
    void showThanks();
    void finish();

    SOCIAL_TYPE type_ = SOCIAL_FACEBOOK;
    engine::Label* title_ = nullptr;
    engine::Label* rewardLabel_ = nullptr;
    engine::Sprite* badge_ = nullptr;
    engine::Sprite* bubble_ = nullptr;
    engine::Sprite* rays_ = nullptr;
    engine::Sprite* icon_ = nullptr;
    engine::Sprite* iconShadow_ = nullptr;
    SPButton* noThanksButton_ = nullptr;
    SPButton* okButton_ = nullptr;
};
