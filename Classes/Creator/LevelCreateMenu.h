/*
 * Declares the screen layer that leads to three lists of puzzles and follows the player's Facebook
 * sign-in. It joins three bases: the creator layer gives it the screen's life cycle and back
 * button, while the Facebook listener and the transition delegate report to it through overridden
 * callbacks. The sign-in state and the raising of the buttons layer are set by separate calls,
 * each taking an animated flag and a callback. The parts are held as raw pointers that start null.
 */
#pragma once

#include "Creator/LevelCreateLayer.h"
#include "Online/FacebookListener.h"
#include "Shell/CustomTransitionDelegate.h"

#include "engine/Rect.h"

#include <functional>
#include <vector>

class CheckInternetLayer;
class LevelsMyDataModel;
class LumButton;
class PleaseLoginFb;
class SPURLImage;
namespace engine {
class Label;
class Node;
class Layer;
class Sprite;
} // namespace engine

// The creative lounge: my puzzles, friend puzzles and favourites, with the player's Facebook
// state at the bottom: a login bar while signed out, photo, name and log-out while signed in.
class LevelCreateMenu : public LevelCreateLayer,
                        public FacebookListener,
                        public CustomTransitionDelegate {
public:
    using Done = std::function<void()>;
    // The seven integer tags all differ, so a screen or a transition can be told by its number
    // alone; a new tag must not reuse one of them.
    static constexpr int OPEN_TRANSITION_TAG = 11;
    static constexpr int MY_LEVELS_SCREEN_TAG = 61;
    static constexpr int MY_LEVELS_TRANSITION_TAG = 10;
    static constexpr int FRIENDS_SCREEN_TAG = 1;
    static constexpr int FRIENDS_TRANSITION_TAG = 2;
    static constexpr int FAVOURITES_SCREEN_TAG = 74;
    static constexpr int FAVOURITES_TRANSITION_TAG = 17;
    static constexpr const char* PHOTO_TAG = "randomLevelFbImage";

    static LevelCreateMenu* create();
    // A scene holding a new lounge, pushed from the right; the lounge hears the transition.
    static void push();
    ~LevelCreateMenu() override;
    bool init() override;
    void onEnter() override;

    engine::Layer* getButtonsLayer();
    LumButton* getMyLevelsButton();
    LumButton* getFriendLevelsButton();
    LumButton* getFavouritesButton();
    engine::Sprite* getFbInfoBar();
    SPURLImage* getFbPhoto();
    engine::Label* getUserNameLabel();
    LumButton* getLogOutButton();
    PleaseLoginFb* getPleaseLoginBar();
    CheckInternetLayer* getNoConnectionLayer();

    // `done` comes by const reference, so it has to be copied if it is to run after the call
    // returns. An empty std::function can be passed, but calling one throws.
    void setFacebookLoginState(bool signedIn, bool animated, const Done& done);
    void moveButtonsLayer(bool raise, bool from, bool animated, const Done& done);
    void refreshFbUsername();

    void didSelectFacebookLogin();
    void didSelectFbLogOutButton();
    void onMyLevelsButtonPress();
    void onFriendLevelsButtonPress();
    void onGetFavouriteLevels();
    void onBackButtonPress() override;

    void onLogin(bool isLogin, const std::string& error) override;
    void onAPI(const std::string& tag, const std::string& jsonData) override;
    void onGetUserInfo(const FacebookUser& user) override;

    void customTransitionDidFinished(engine::TransitionScene* transition) override;

protected:
    // Protected, so outside code has to go through `create` or `push`, while a subclass can still
    // construct its base.
    LevelCreateMenu() = default;

private:
    // Plain record that owns neither pointer; an entry must not be used once its nodes are gone.
    struct ButtonLabel {
        LumButton* button;
        engine::Label* label;
        float imageHeight;
    };
    float labelRoom(const ButtonLabel& named);
    static engine::Rect drawnBox(const engine::Node* node);
    void fitButtonLabels();
    // Takes the member pointer by reference, so the call can fill in the field the caller names.
    LumButton* makeButton(LumButton*& button, int tag, float side, engine::Vec2 position,
                          const char* label);
    void showNoConnection();
    void loadPhoto();
    engine::Vec2 raisedPosition() const;
    static bool signedIn();

    engine::Layer* buttonsLayer_ = nullptr;
    LumButton* myLevelsButton_ = nullptr;
    LumButton* friendLevelsButton_ = nullptr;
    LumButton* favouritesButton_ = nullptr;
    engine::Sprite* fbInfoBar_ = nullptr;
    SPURLImage* fbPhoto_ = nullptr;
    // The my-levels store made at sign-in to send what waits to be deleted.
    LevelsMyDataModel* signInLevels_ = nullptr;
    engine::Label* userNameLabel_ = nullptr;
    std::vector<ButtonLabel> buttonLabels_;
    LumButton* logOutButton_ = nullptr;
    PleaseLoginFb* pleaseLoginBar_ = nullptr;
    CheckInternetLayer* noConnectionLayer_ = nullptr;
    bool photoLoaded_ = false;
};
