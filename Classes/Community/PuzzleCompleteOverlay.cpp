/*
 * Fills the layer shown over a solved puzzle and handles taps on it. present() wires the buttons
 * asked for: like and favourite go to the screen's didSelectButton(), invite is handled here, and
 * share runs the caller's callback. The two toggles pass the change to the screen's list delegate
 * if there is one and otherwise to the play mode, then flip the button. A stored counter limits
 * how often the invite bubble appears.
 */
#include "Community/PuzzleCompleteOverlay.h"

#include "Community/CommunityPlayMode.h"
#include "Community/LevelCompleteLayer.h"
#include "Community/LevelCreatorPlayLevel.h"
#include "Core/GameConstants.h"
#include "Online/FacebookLinks.h"
#include "Online/FacebookService.h"
#include "Online/LevelCreatedItem.h"
#include "Online/UserInfo.h"
#include "Shell/AdvertisementService.h"
#include "Shell/CheckInternetLayer.h"
#include "Shell/LumButton.h"
#include "Shell/PlatformManager.h"
#include "Shell/WorldConfig.h"

#include "engine/Director.h"

#include "engine/SettingsStore.h"

using namespace engine;

namespace {

constexpr const char* SEND_PUZZLE_KEY = "sendPuzzleCounter";
constexpr int SEND_PUZZLE_BUBBLE_LIMIT = 3;
constexpr int PROMPT_Z = 999999;
constexpr const char* INTERSTITIAL_PLACEMENT = "gameover";
// Touches in the lowest part of the screen belong to the buttons there.
constexpr float BUTTON_ZONE = 0.2f;

using lumora::settings;

// The tag holds the on or off state, so the same call serves both directions. It is changed before
// configure(), which therefore runs with the new tag in place.
void flipButton(LumButton* button, int offTag, int onTag) {
    button->setScale(1);
    button->setTag(button->getTag() == offTag ? onTag : offTag);
    button->configure();
}

} // namespace

void PuzzleCompleteOverlay::present(const CompleteButtons& shown,
                                    const std::function<void()>& share) {
    LevelCreatedItem* level = screen_.getCurrentLevel();
    LevelCompleteLayer* overlay = LevelCompleteLayer::create();
    overlay->setBackgroundColor(
        LevelCreatorPlayLevel::getLevelCompletedBgColorFor(screen_.getThemeColor()));
    screen_.addChild(overlay, LevelCreatorPlayLevel::OVERLAY_Z, LevelCompleteLayer::TAG);
    auto select = [this](Ref* sender) { screen_.didSelectButton(sender); };
    if (shown.like) {
        LumButton* button = overlay->getLikeButton();
        if (level->isLiked()) {
            flipButton(button, LUM_TAG_LIKE, LUM_TAG_LIKE_PRESSED);
        }
        button->setTouchDownCallback(select);
    }
    if (shown.invite) {
        LumButton* button = overlay->getInviteButton();
        button->setVoidTouchDownCallback([this] { invite(); });
        int count = settings().getIntegerForKey(SEND_PUZZLE_KEY, 0);
        // The counter goes from 0 to 3 and then stays there, so the bubble comes up on at most
        // three presentations.
        if (count <= 2) {
            settings().setIntegerForKey(SEND_PUZZLE_KEY, count + 1);
            settings().flush();
            button->setSendThisToFriendBubble(true, 1.0f, {});
        }
    }
    if (shown.share) {
        LumButton* button = overlay->getShareButton();
        button->setVoidTouchDownCallback(share);
        if (shown.sharePicture != nullptr) {
            button->getContentSprite()->setTexture(shown.sharePicture);
        }
    }
    if (shown.favourite) {
        LumButton* button = overlay->getFavouriteButton();
        if (level->isFavourited()) {
            flipButton(button, LUM_TAG_FAVOURITE, LUM_TAG_FAVOURITE_PRESSED);
        }
        button->setTouchDownCallback(select);
    }
    overlay->setShoButtons(shown.share, shown.like, shown.invite, shown.timeChallenge,
                           shown.favourite);
    overlay->startPresentation();
}

void PuzzleCompleteOverlay::touch(Vec2 location) {
    LevelCompleteLayer* overlay = screen_.getCompleteLayer();
    // Runs ahead of the checks below, so a tap that they drop can still bring up the interstitial.
    showInterstitialIfDue();
    // Taps are dropped while the overlay is still moving and inside the button zone; on a screen
    // 960 high that is y up to 192.
    if (overlay->getNumberOfRunningActions() > 0 || overlay->isPresenting() ||
        location.y <= BUTTON_ZONE * Director::getInstance().getVisibleSize().height) {
        return;
    }
    // The button is asked for only when the overlay shows it. An open bubble uses up this tap, and
    // a later one moves on.
    LumButton* favourite = overlay->showsFavourite() ? overlay->getFavouriteButton() : nullptr;
    if (favourite != nullptr && favourite->containsFullSlotsBubble()) {
        favourite->setSlotsFullBubble(false, 0, {});
        return;
    }
    screen_.didSelectNextButton();
}

void PuzzleCompleteOverlay::showInterstitialIfDue() {
    WorldConfig& world = WorldConfig::getInstance();
    AdvertisementService* ads = AdvertisementService::getInstance();
    // Due at a count of 4 or more. The counter is reset only along with a call to show(), so when
    // no ad is available a later tap tries again.
    if (world.getPuzzlesSinceInterstitial() > 3 && ads != nullptr &&
        ads->isAvailable(INTERSTITIAL_PLACEMENT)) {
        ads->show(INTERSTITIAL_PLACEMENT);
        world.setPuzzlesSinceInterstitial(0);
    }
}

void PuzzleCompleteOverlay::toggleFavourite(LumButton* button, CommunityPlayMode& mode) {
    // Full slots block adding only: a button with the pressed tag passes, so a favourite can still
    // be taken off. A blocked tap opens the bubble, or closes it when it is already open.
    if (button->getTag() == LUM_TAG_FAVOURITE && gameplugin::UserInfo::isFavouritePuzzlesLimmit()) {
        button->setSlotsFullBubble(!button->containsFullSlotsBubble(), 0, {});
        return;
    }
    LevelCreatedItem* level = screen_.getCurrentLevel();
    // The delegate comes first, and the mode is then not told, so the change is passed on once.
    if (FriendLevelPlayDelegate* list = screen_.getLevelPlayDelegate()) {
        list->didCompleteLevelAndSelectFavourite(level);
    } else if (level != nullptr) {
        mode.toggleFavourite(*level);
    }
    flipButton(button, LUM_TAG_FAVOURITE, LUM_TAG_FAVOURITE_PRESSED);
}

// Works like toggleFavourite() but has no limit to check, so the button flips on each call.
void PuzzleCompleteOverlay::toggleLike(LumButton* button, CommunityPlayMode& mode) {
    LevelCreatedItem* level = screen_.getCurrentLevel();
    if (FriendLevelPlayDelegate* list = screen_.getLevelPlayDelegate()) {
        list->didCompleteLevelAndSelectLike(level);
    } else if (level != nullptr) {
        mode.toggleLike(*level);
    }
    flipButton(button, LUM_TAG_LIKE, LUM_TAG_LIKE_PRESSED);
}

void PuzzleCompleteOverlay::invite() {
    // Checked before the level is looked at, so the notice appears offline whatever is being
    // played.
    if (!PlatformManager::isInternetConnection()) {
        CheckInternetLayer* notice = CheckInternetLayer::create();
        notice->setAutoRemove(true);
        screen_.addChild(notice, PROMPT_Z);
        notice->setActive(true, true);
        return;
    }
    LevelCreatedItem* level = screen_.getCurrentLevel();
    // The invitation link is built from the level id, so the level needs one, besides being the
    // user's own and published.
    if (level == nullptr || !level->isMyLevel() || !level->isPublished() ||
        level->getLevelId().empty()) {
        return;
    }
    LevelCompleteLayer* overlay = screen_.getCompleteLayer();
    if (overlay != nullptr && overlay->getInviteButton()->inviteButtonContainsBubble()) {
        overlay->getInviteButton()->setSendThisToFriendBubble(false, 0, {});
        // Inviting while the bubble is up ends the hint for good: 3 fails the count <= 2 test in
        // present().
        settings().setIntegerForKey(SEND_PUZZLE_KEY, SEND_PUZZLE_BUBBLE_LIMIT);
        settings().flush();
    }
    if (FacebookService* facebook = FacebookService::getInstance()) {
        facebook->inviteFriends(FacebookLinks::invitationLink(level->getLevelId()),
                                FacebookLinks::invitationPreviewImage());
    }
}
