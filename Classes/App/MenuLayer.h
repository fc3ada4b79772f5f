#pragma once

#include "Board/LumLayer.h"
#include "Online/Requests/TopFivePromoGetHttpModelDelegate.h"
#include "Shell/CustomTransitionDelegate.h"

#include <functional>

class LumButton;
class SPButton;
class SPSprite;

namespace engine {
class Scene;
class Sprite;
} // namespace engine

// The main menu: the logo and four mode buttons that slide in with an elastic intro, and
// a "LEAVE THE GAME?" prompt that the back key slides up from the bottom. The classic
// button pushes the classic game.
class MenuLayer : public LumLayer,
                  public CustomTransitionDelegate,
                  public TopFivePromoGetHttpModelDelegate {
public:
    static constexpr int MENU_TAG = 11;
    static constexpr int RETURN_TRANSITION_TAG = 19;
    static constexpr int CLASSIC_TRANSITION_TAG = 15;
    // Action tag of the prompt's slide.
    static constexpr int EXIT_ACTION_TAG = 1;

    // The menu with its intro at once; asks the promotion server for a banner over it.
    static engine::Scene* createScene();
    // The menu plays its intro when the player first slides back to it.
    static engine::Scene* createSceneWihoutIntro();
    static MenuLayer* create();
    bool init() override;

    void configure();
    // Slides the leave prompt in or out; `done` runs when the prompt has arrived. The
    // second flag has no effect.
    void exitShow(bool show, bool animated, const std::function<void()>& done);

    bool isExitShowing() const { return exitShowing_; }
    bool getNoIntro() const { return noIntro_; }
    void setNoIntro(bool noIntro) { noIntro_ = noIntro; }
    SPButton* getCLButton();
    SPButton* getClassicButton();
    SPButton* getCModeButton() { return getClassicButton(); }
    SPButton* getGlobalPuzzleButton();
    SPButton* getTop5Button();
    SPSprite* getExitGameLayer();
    engine::Node* getContentLayer();
    LumButton* getYesButton() const { return yesButton_; }
    LumButton* getNoButton() const { return noButton_; }
    engine::Sprite* getStarGlow() const { return starGlow_; }
    engine::Sprite* getLogo() const { return logo_; }

    // The top five button glows while today's top five is still to be played.
    void updateTop5ButtonState();
    GetTop5PromoHttpModel* getTop5PromoRequest();
    void didReceiveLevelsDataFrom(GetTop5PromoHttpModel* model, std::string topId) override;
    void onEnter() override;
    ~MenuLayer() override;

    void customTransitionWillStart(engine::TransitionScene* transition) override;
    void customTransitionDidFinished(engine::TransitionScene* transition) override;

protected:
    MenuLayer() = default;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

private:
    SPButton* makeModeButton(int tag, float side, engine::Vec2 position, const char* text,
                             float fontSize, float labelDrop);
    // One scale for the labels of a row, small enough that they keep apart.
    void fitLabels();
    void addStarGlow(SPButton* button);
    void showStarGlow(bool shown);
    void addLogo();
    void playIntro();
    void moveModeButtons(float direction, float seconds);
    void onBackKey() override;
    bool isExitSliding();
    void openClassicMode();
    void openGlobalPuzzles();
    void openTopFive();
    void showNoConnection();
    void leaveGame();

    bool exitShowing_ = false;
    bool noIntro_ = false;
    SPButton* clButton_ = nullptr;
    SPButton* classicButton_ = nullptr;
    SPButton* globalPuzzleButton_ = nullptr;
    SPButton* top5Button_ = nullptr;
    SPSprite* exitGameLayer_ = nullptr;
    engine::Node* contentLayer_ = nullptr;
    LumButton* yesButton_ = nullptr;
    LumButton* noButton_ = nullptr;
    engine::Sprite* starGlow_ = nullptr;
    GetTop5PromoHttpModel* top5PromoRequest_ = nullptr;
    engine::Sprite* logo_ = nullptr;
};
