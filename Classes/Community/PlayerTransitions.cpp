/*
 * Gives the community player a scene of its own and moves between scenes with custom slide
 * transitions. Going in, the player is added under CONTENT_TAG and is also the transition's
 * delegate. Going back, the director hands over the previous scene, whose content is looked up by
 * tag to become the delegate, so both directions depend on the same tags.
 */
#include "Community/PlayerTransitions.h"

#include "Community/LevelCreatorPlayLevel.h"
#include "Core/GameConstants.h"
#include "Shell/CustomTransitionSlideInL.h"
#include "Shell/CustomTransitionSlideInR.h"

#include "engine/Director.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

constexpr float TRANSITION_SECONDS = lumora::TRANSITION_SECONDS;
constexpr int CONTENT_TAG = LevelCreatorPlayLevel::CONTENT_TAG;

// Null for a missing player or scene, which pushIn() turns into doing nothing and replaceBy() into
// false.
CustomTransitionSlideInR* slideInFromRight(LevelCreatorPlayLevel* player) {
    Scene* scene = Scene::create();
    if (scene == nullptr || player == nullptr) {
        return nullptr;
    }
    scene->addChild(player, 0, CONTENT_TAG);
    CustomTransitionSlideInR* transition =
        CustomTransitionSlideInR::create(TRANSITION_SECONDS, scene);
    transition->setDelegate(player);
    return transition;
}

} // namespace

void PlayerTransitions::pushIn(LevelCreatorPlayLevel* player, int transitionTag) {
    if (CustomTransitionSlideInR* transition = slideInFromRight(player)) {
        transition->setTag(transitionTag);
        Director::getInstance().pushScene(transition);
    }
}

bool PlayerTransitions::replaceBy(LevelCreatorPlayLevel* player) {
    CustomTransitionSlideInR* transition = slideInFromRight(player);
    if (transition == nullptr) {
        return false;
    }
    return Director::getInstance().replaceScene(transition);
}

void PlayerTransitions::popRight() {
    Director::getInstance().popScene([](Scene* previous) -> Scene* {
        CustomTransitionSlideInR* transition =
            CustomTransitionSlideInR::create(TRANSITION_SECONDS, previous);
        if (transition == nullptr) {
            return nullptr;
        }
        // The favourites list wins over the player's tag, and the same test picks both the
        // delegate and the back tag, so the two cannot disagree.
        Node* favourites = previous->getChildByTag(LevelCreatorPlayLevel::FAVOURITES_SCREEN_TAG);
        Node* content = favourites != nullptr ? favourites : previous->getChildByTag(CONTENT_TAG);
        transition->setTag(favourites != nullptr
                               ? LevelCreatorPlayLevel::FAVOURITES_BACK_TRANSITION_TAG
                               : LevelCreatorPlayLevel::BACK_TRANSITION_TAG);
        // The cast gives null when the scene has no such child or the child is no
        // CustomTransitionDelegate.
        transition->setDelegate(dynamic_cast<CustomTransitionDelegate*>(content));
        return transition;
    });
}

// Unlike popRight(), it sets no tag and does not look for a favourites list.
void PlayerTransitions::popLeft() {
    Director::getInstance().popScene([](Scene* previous) -> Scene* {
        CustomTransitionSlideInL* transition =
            CustomTransitionSlideInL::create(TRANSITION_SECONDS, previous);
        if (transition != nullptr) {
            transition->setDelegate(
                dynamic_cast<CustomTransitionDelegate*>(previous->getChildByTag(CONTENT_TAG)));
        }
        return transition;
    });
}
