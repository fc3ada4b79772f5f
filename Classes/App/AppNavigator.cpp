/*
 * Lets code that knows only ScreenNavigator reach the menu and the creator's screens. Each
 * override forwards to a factory; the promotion also gets its buttons wired, so that yes runs
 * accepted and then the same hide, remove and closed chain that no starts.
 */
#include "App/AppNavigator.h"

#include "App/MenuLayer.h"
#include "Creator/LevelCreateMenu.h"
#include "Creator/LevelCreatorPromotion.h"
#include "Shell/LumButton.h"

void AppNavigator::install() {
    // A static local lives until the program exits, so the pointer given to set() does not dangle
    // while the game runs.
    static AppNavigator navigator;
    set(&navigator);
}

engine::Scene* AppNavigator::createMenuSceneWithoutIntro() {
    return MenuLayer::createSceneWihoutIntro();
}

void AppNavigator::openCreatorMenu() {
    LevelCreateMenu::push();
}

engine::Node* AppNavigator::createCreatorPromotion(Done accepted, Done closed) {
    LevelCreatorPromotion* promotion = LevelCreatorPromotion::create();
    if (promotion == nullptr) {
        return nullptr;
    }
    auto close = [promotion, closed] {
        promotion->hide(true, [promotion, closed] {
            // Leaving the parent ends the action that runs this.
            Done then = closed;
            promotion->removeFromParent(true);
            then();
        });
    };
    promotion->getNo()->setVoidTouchDownCallback(close);
    promotion->getYes()->setVoidTouchDownCallback([accepted, close] {
        accepted();
        close();
    });
    return promotion;
}
