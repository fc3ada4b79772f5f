#pragma once

#include "Creator/LevelCreateLayer.h"
#include "Shell/CustomTransitionDelegate.h"

#include <memory>
#include <rapidjson/document.h>
#include <string>

class BoardLayer;
class Level;
class LevelsMyDataModel;
namespace engine {
class Label;
class RenderTexture;
class Scene;
} // namespace engine

// Shown once the editor has stored a level: the finished puzzle over a dimmed background,
// share (a snapshot for the share sheet) and, signed in and online, an invitation for the
// level. A tap elsewhere returns to the list of the player's puzzles.
class LevelCreateFinalScreen : public LevelCreateLayer, public CustomTransitionDelegate {
public:
    static constexpr int RETURN_TRANSITION_TAG = 14;
    static constexpr float TOUCH_LOCK_SECONDS = 1.0f;
    static constexpr const char* SEND_PUZZLE_COUNTER_KEY = "sendPuzzleCounter";
    static constexpr const char* SNAPSHOT_FILE = "snapshot.png";

    static LevelCreateFinalScreen* create();
    static engine::Scene* createSceneWithLevelValue(rapidjson::Value& level,
                                                    LevelsMyDataModel* store);
    ~LevelCreateFinalScreen() override;
    bool init() override;

    void setFirstLevel(bool first) { firstLevel_ = first; }
    void setLevelsStore(LevelsMyDataModel* store) { store_ = store; }
    void loadLevelWithData(rapidjson::Value& level);
    void setInviteLevelVisible(bool visible);

    BoardLayer* getFinalBoard();
    LumButton* getShareButton();
    LumButton* getInviteButton();
    virtual engine::Sprite* getLogo();
    virtual void setLogo(engine::Sprite* logo) { logo_ = logo; }
    engine::Label* getSiteLabel();
    bool isTouchLocked() const { return touchLock_; }

    void onShareButtonPress();
    void didSelectInviteLeveButton();
    void onNextButtonPress();
    void flashScreen();
    void afterLevelCompleteFlash();
    void afterImageSave(engine::RenderTexture* texture, const std::string& path);
    // The back key is ignored here.
    void onBackButtonPress() override {}

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

protected:
    LevelCreateFinalScreen() = default;

private:
    void fadeInButton(LumButton* button, float delay);
    void setButtonsShown(bool shown);
    void endSharing();

    LevelsMyDataModel* store_ = nullptr;
    bool firstLevel_ = false;
    bool invitePressed_ = false;
    bool sharePressed_ = false;
    bool touchLock_ = true;
    bool leaving_ = false;
    rapidjson::Document levelDocument_;
    std::unique_ptr<Level> level_;
    BoardLayer* finalBoard_ = nullptr;
    engine::Sprite* finalBackground_ = nullptr;
    LumButton* shareButton_ = nullptr;
    LumButton* inviteButton_ = nullptr;
    engine::Sprite* logo_ = nullptr;
    engine::Label* siteLabel_ = nullptr;
};
