/*
 * Builds the follow prompt for one network and runs it through to the finish callback. The type
 * picks a row of texts, pictures, colour and reward, from which prepare lays out the screen, with
 * the backdrop and grid on the layer and the rest in the container. Declining finishes at once.
 * Accepting stores the follow flag, grants the autocompletes where they are the reward, starts the
 * thanks animation and opens the network's page; the callback then comes about 5.3 seconds later.
 */
#include "Shell/SocialFollowLayer.h"

#include "Core/GameConstants.h"
#include "Shell/AutoComplete.h"
#include "Shell/PlatformManager.h"
#include "Space/SPButton.h"

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

#include <cmath>
#include <cstdio>

using namespace engine;

namespace {

constexpr const char* FONT = lumora::DISPLAY_FONT;
constexpr const char* GRID_PICTURE = "background/grid.png";
constexpr const char* RAYS_PICTURE = "social_follow/Asset 13.png";
constexpr const char* NO_THANKS_PICTURE = "social_follow/Asset 5.png";
constexpr const char* OK_PICTURE = "social_follow/Asset 6.png";
const Color3B REWARD_TEXT_COLOR{20, 20, 20};

struct SocialLook {
    Color3B color;
    const char* title;
    const char* thanks;
    int reward;
    const char* icon;
    const char* badge;
};

// The rows stand in the order of SOCIAL_TYPE, which starts at 1, so Instagram (3) reads row 2. A
// value outside the range falls back to the Facebook row. A new network needs its row at the
// matching place and the range test widened.
const SocialLook& lookFor(SOCIAL_TYPE type) {
    static const SocialLook LOOKS[] = {
        {{60, 65, 198},
         "FOLLOW US ON FACEBOOK\nAND GET %i AUTOCOMPLETES\nFOR GLOBAL PUZZLES",
         "GREAT!\nYOU'VE GOT %i AUTOCOMPLETES\nFOR GLOBAL PUZZLES",
         SocialFollowLayer::AUTOCOMPLETE_REWARD,
         "social_follow/Asset 15.png",
         "social_follow/Asset 10.png"},
        {{62, 144, 243},
         "FOLLOW US ON TWITTER\nAND GET %i SLOTS\nFOR FAVORITES",
         "GREAT!\nYOU'VE GOT %i SLOTS\nFOR FAVORITES",
         SocialFollowLayer::FAVOURITE_SLOTS_REWARD,
         "social_follow/Asset 14.png",
         "social_follow/Asset 9.png"},
        {{140, 65, 180},
         "FOLLOW US ON INSTAGRAM\nAND GET %i AUTOCOMPLETES\nFOR GLOBAL PUZZLES",
         "GREAT!\nYOU'VE GOT %i AUTOCOMPLETES\nFOR GLOBAL PUZZLES",
         SocialFollowLayer::AUTOCOMPLETE_REWARD,
         "social_follow/Asset 12.png",
         "social_follow/Asset 10.png"},
    };
    int index = type >= SOCIAL_FACEBOOK && type <= SOCIAL_INSTAGRAM ? type - 1 : 0;
    return LOOKS[index];
}

// The format must hold exactly one integer conversion. The buffer takes 127 characters and the
// terminator; snprintf cuts off anything longer, so a longer prompt text needs a larger buffer.
std::string withNumber(const char* format, int number) {
    char text[128];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

// Never null, so the callers can place and fade the result even when the picture cannot be loaded.
Sprite* pictureOrPlain(const char* picture) {
    Sprite* sprite = Sprite::create(picture);
    return sprite != nullptr ? sprite : Sprite::create();
}

// Keeps the proportions: a picture 200 wide asked to be 300 gets a scale of 1.5. One without a
// width keeps its scale, which avoids dividing by zero.
void scaleToWidth(Sprite* sprite, float width) {
    float own = sprite->getContentSize().width;
    if (own > 0) {
        sprite->setScale(width / own);
    }
}

} // namespace

std::string SocialFollowLayer::followKey(int type) {
    return withNumber("follow_social_%i", type);
}

bool SocialFollowLayer::followsAll() {
    return firstNotFollowed() == 0;
}

// Networks are tried in enum order, and a key never written counts as not followed. Zero can mean
// "none left" because the types start at 1.
int SocialFollowLayer::firstNotFollowed() {
    for (int type = SOCIAL_FACEBOOK; type <= SOCIAL_INSTAGRAM; ++type) {
        if (!SettingsStore::getInstance().getBoolForKey(followKey(type), false)) {
            return type;
        }
    }
    return 0;
}

Color3B SocialFollowLayer::get_color_by_type(SOCIAL_TYPE type) {
    if (type < SOCIAL_FACEBOOK || type > SOCIAL_INSTAGRAM) {
        return Color3B::BLACK;
    }
    return lookFor(type).color;
}

// The type is stored by initWithType before prepare reads it to choose the look. If init fails,
// the layer is deleted here, as it has not been handed to autorelease yet, and the caller gets
// null.
SocialFollowLayer* SocialFollowLayer::createWithType(SOCIAL_TYPE type) {
    auto* layer = new SocialFollowLayer();
    if (!layer->initWithType(type)) {
        delete layer;
        return nullptr;
    }
    layer->prepare(true);
    layer->autorelease();
    return layer;
}

bool SocialFollowLayer::initWithType(SOCIAL_TYPE type) {
    type_ = type;
    return GameLayer::init();
}

void SocialFollowLayer::prepare(bool) {
    const SocialLook& look = lookFor(type_);
    Sprite* container = getContainer();
    Size box = container->getContentSize();
    addBackground();
    addGrid();
    title_ = Label::create(withNumber(look.title, look.reward), FONT, box.height * 0.04f,
                           Size::ZERO, TextAlignment::Center);
    // Needs title_ to exist, and has to run again whenever its text changes.
    fitTitle();
    container->addChild(title_, 10);
    title_->setPosition(box.width * 0.5f, box.height * 0.85f);
    title_->setOpacity(0);
    title_->runAction(FadeTo::create(0.6f, 255));
    addRays();
    addIcon();
    addBadge();
    noThanksButton_ = addButton(NO_THANKS_PICTURE, 0.35f, [this] { no_thanks_button_press(); });
    okButton_ = addButton(OK_PICTURE, 0.65f, [this] { on_ok_button_press(); });
}

// The title's font follows the screen's height; on narrow screens its lines would run past
// the edges, so it shrinks to the container's width.
void SocialFollowLayer::fitTitle() {
    // In a container 1000 wide the room is 920, so a title 1150 wide is scaled to 0.8, while one
    // 800 wide stays at 1.
    float room = 0.92f * getContainer()->getContentSize().width;
    float width = title_->getContentSize().width;
    title_->setScale(width > room ? room / width : 1.0f);
}

void SocialFollowLayer::addBackground() {
    Sprite* background = getBg();
    background->setColor(get_color_by_type(type_));
    background->setOpacity(0);
    background->runAction(FadeTo::create(0.3f, 255));
}

void SocialFollowLayer::addGrid() {
    Sprite* grid = Sprite::create(GRID_PICTURE);
    if (grid == nullptr) {
        return;
    }
    if (Texture* texture = grid->getTexture()) {
        texture->setLinearFilter(true);
        texture->setRepeat(true);
    }
    // Read before setTextureRect gives the sprite a new size, since this width is the tile unit
    // for both directions.
    float g = grid->getContentSize().width;
    const Size& size = getContentSize();
    if (g > 0) {
        // Four tiles across and enough whole tiles to pass the screen's height: for a height of
        // 1000 and a tile of 300 it is floor(3.33) + 1 = 4 tiles, or 1200. A rect larger than the
        // picture relies on the repeat mode set above.
        grid->setTextureRect(Rect(0, 0, 4 * g, g * (std::floor(size.height / g) + 1)));
    }
    addChild(grid, 2);
    grid->setPosition(size.width / 2, size.height / 2);
    grid->setOpacity(0);
    grid->runAction(FadeTo::create(0.3f, 15));
}

void SocialFollowLayer::addRays() {
    Sprite* container = getContainer();
    Size box = container->getContentSize();
    rays_ = pictureOrPlain(RAYS_PICTURE);
    container->addChild(rays_, 7);
    rays_->setPosition(box.width / 2, box.height / 2);
    scaleToWidth(rays_, box.width * 0.6f);
    // Ten degrees every 0.2 seconds is a full turn in 7.2 seconds.
    rays_->runAction(RepeatForever::create(RotateBy::create(0.2f, 10)));
}

void SocialFollowLayer::addIcon() {
    const SocialLook& look = lookFor(type_);
    Sprite* container = getContainer();
    Size box = container->getContentSize();
    icon_ = pictureOrPlain(look.icon);
    container->addChild(icon_, 10);
    icon_->setPosition(box.width / 2, box.height / 2);
    scaleToWidth(icon_, box.width * 0.3f);
    // The shadow is the same picture in black, at order 5 so that it lies under the rays (7) and
    // the icon (10). Both offsets are shares of the width, which keeps the shadow's direction the
    // same on every screen shape.
    iconShadow_ = pictureOrPlain(look.icon);
    iconShadow_->setColor(Color3B::BLACK);
    container->addChild(iconShadow_, 5);
    iconShadow_->setPosition(box.width / 2 + 0.012f * box.width,
                             box.height / 2 - 0.006f * box.width);
    scaleToWidth(iconShadow_, box.width * 0.3f);
    iconShadow_->setOpacity(0);
    iconShadow_->runAction(FadeTo::create(0.3f, 50));
}

void SocialFollowLayer::addBadge() {
    const SocialLook& look = lookFor(type_);
    Sprite* container = getContainer();
    Size box = container->getContentSize();
    badge_ = pictureOrPlain(look.badge);
    container->addChild(badge_, 10);
    badge_->setPosition(box.width * 0.5f, box.height * 0.72f);
    scaleToWidth(badge_, box.width * 0.135f);
    // The count bubble: a small white disc at the badge's upper right.
    Size badgeSize = badge_->getContentSize();
    // A filled disc: the dark count cannot be read on the blue through a bare ring.
    bubble_ = pictureOrPlain("buttons/filled_circle.png");
    badge_->addChild(bubble_);
    // The bubble is a child of the badge, so it is measured in the badge's unscaled size and
    // shrinks with it: on a badge picture 200 wide it is 110 before the badge's own scale.
    scaleToWidth(bubble_, 0.55f * badgeSize.width);
    bubble_->setPosition(badgeSize.width * 0.95f, badgeSize.height * 0.95f);
    Size bubbleSize = bubble_->getContentSize();
    rewardLabel_ = Label::create(withNumber("+%i", look.reward), FONT, 0.45f * bubbleSize.height,
                                 Size::ZERO, TextAlignment::Center);
    rewardLabel_->setColor(REWARD_TEXT_COLOR);
    bubble_->addChild(rewardLabel_);
    rewardLabel_->setPosition(bubbleSize.width / 2, bubbleSize.height / 2);
}

SPButton* SocialFollowLayer::addButton(const char* picture, float x, std::function<void()> press) {
    Sprite* container = getContainer();
    Size box = container->getContentSize();
    Size side(box.width * 0.2f, box.width * 0.2f);
    SPButton* button = SPButton::createWithSize(side);
    button->setOpacity(0);
    SPSprite* content = button->getContentSprite();
    content->setTexture(picture);
    Size own = content->getContentSize();
    // Width and height are scaled apart, so the picture is stretched to the square: for a side of
    // 200, a 100 by 80 picture gets 2 and 2.5. The size must be read after the texture is set.
    if (own.width > 0 && own.height > 0) {
        button->setContentScaleX(side.width / own.width);
        button->setContentScaleY(side.height / own.height);
    }
    container->addChild(button, 10);
    button->setPosition(box.width * x, box.height * 0.2f);
    button->setVoidTouchDownCallback(std::move(press));
    button->setScale(0);
    button->runAction(EaseElasticOut::create(ScaleTo::create(0.6f, 1), 0.8f));
    return button;
}

void SocialFollowLayer::no_thanks_button_press() {
    finish();
}

void SocialFollowLayer::on_ok_button_press() {
    SettingsStore& settings = SettingsStore::getInstance();
    // The flag is written and flushed before the network's page opens, so the choice is already
    // stored when the player leaves the game.
    settings.setBoolForKey(followKey(type_), true);
    settings.flush();
    const SocialLook& look = lookFor(type_);
    // Twitter rewards favourite slots instead, so for it this method stores nothing but the follow
    // flag.
    if (type_ != SOCIAL_TWITTER) {
        AutoComplete::addSlots(AUTOCOMPLETE_REWARD);
    }
    std::string thanks = withNumber(look.thanks, look.reward);
    Size box = getContainer()->getContentSize();
    // Stops the opening fade, which would work against the new ones if OK is pressed within its
    // 0.6 seconds.
    title_->stopAllActions();
    // The old text holds for 1 second and fades by 1.2; the thanks then appear and reach the
    // centre by 1.85, well before showThanks hides them at 4.5. `thanks` is captured by value
    // because the step runs after this method has returned.
    title_->runAction(Sequence::create(
        {Delay::create(1.0f), FadeTo::create(0.2f, 0), CallFunction::create([this, thanks] {
             title_->setString(thanks);
             fitTitle();
         }),
         Spawn::create(
             {FadeTo::create(0.3f, 255),
              EaseInOut::create(MoveTo::create(0.65f, {box.width / 2, box.height / 2}), 2.3f)})}));
    showThanks();
    switch (type_) {
    case SOCIAL_TWITTER:
        PlatformManager::open_twitter();
        break;
    case SOCIAL_INSTAGRAM:
        PlatformManager::open_instagram();
        break;
    default:
        PlatformManager::open_facebook();
        break;
    }
}

void SocialFollowLayer::showThanks() {
    // The title is left out, as it stays to carry the thanks.
    for (Node* part : std::initializer_list<Node*>{
             icon_, iconShadow_, rays_, badge_, bubble_, rewardLabel_,
             noThanksButton_->getContentSprite(), okButton_->getContentSprite()}) {
        part->runAction(FadeTo::create(0.5f, 0));
    }
    // Switched off at once, while their pictures still fade: a second OK press would add the
    // reward again.
    noThanksButton_->setActive(false);
    okButton_->setActive(false);
    runAction(Sequence::create({Delay::create(4.5f), CallFunction::create([this] {
                                    title_->runAction(FadeTo::create(0.3f, 0));
                                }),
                                // The title's fade, then half a second more.
                                Delay::create(0.8f), CallFunction::create([this] { finish(); })}));
}

void SocialFollowLayer::finish() {
    // Runs from a copy, since the owner removes the layer inside the callback and that may destroy
    // the member while it is being called. Nothing of the layer may be used afterwards.
    std::function<void()> callback = finishCallback;
    if (callback) {
        callback();
    }
}
