#pragma once

#include "Shell/ScreenNavigator.h"

// Opens the menu and the creator's screens for the lower folders.
class AppNavigator : public ScreenNavigator {
public:
    // Makes the one navigator of the game the current one.
    static void install();

    engine::Scene* createMenuSceneWithoutIntro() override;
    void openCreatorMenu() override;
    engine::Node* createCreatorPromotion(Done accepted, Done closed) override;
};
