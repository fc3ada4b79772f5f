/*
 * Builds a scene that shows the button kinds at once, each captioned with its tag number. The
 * screen is split from the bottom up into a row of buttons with open bubbles, a row for the text
 * kinds and a grid for the rest. The lists of kinds drive the layout, so adding a tag to one is
 * enough to place it. Each button is scaled to its picture's shape before it is created, and
 * buttonsOf later finds the buttons again by walking the finished scene.
 */
#include "ButtonGallery.h"

#include "Board/LumLayer.h"
#include "Shell/LumButton.h"
#include "Space/SpaceDirector.h"

#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int GRID_COLUMNS = 7;
constexpr int BUTTONS_Z = 10;
// A share of the screen's width, used for the vertical margins as well.
constexpr float MARGIN = 0.04f;
// Shares of a grid cell the button may take (the rest holds the caption).
constexpr float BUTTON_WIDTH_SHARE = 0.8f;
constexpr float BUTTON_HEIGHT_SHARE = 0.62f;
const char* const CAPTION_FONT = "fonts/NotoSans-Regular.ttf";

// x and y are the lower left corner, as y grows upwards here.
struct Box {
    float x, y, width, height;
};

// The picture's shape fitted into the box, or the box itself for kinds without a picture.
engine::Size fittedSize(int tag, float width, float height) {
    engine::Texture* texture =
        engine::TextureCache::getInstance().addImage(LumButton::pictureFor(tag));
    if (texture == nullptr) {
        return {width, height};
    }
    const engine::Size picture = texture->getContentSize();
    // The smaller scale makes both sides fit without distortion: a 200 x 100 picture in a 100 x 80
    // box takes 0.5, not 0.8, and becomes 100 x 50.
    const float scale = std::min(width / picture.width, height / picture.height);
    return {picture.width * scale, picture.height * scale};
}

LumButton* placeButton(engine::Node* parent, int tag, engine::Size size, engine::Vec2 centre) {
    LumButton* button = LumButton::createAndConfigure(tag, size);
    button->setPosition(centre);
    parent->addChild(button, BUTTONS_Z);
    return button;
}

void addCaption(engine::Node* parent, int tag, engine::Vec2 at) {
    const float size = SpaceDirector::getInstance()->getScaledFontSize(20);
    auto* caption = engine::Label::create(std::to_string(tag), CAPTION_FONT, size);
    // Anchored at the middle of its top edge, the caption hangs below the given point and is
    // centred on it.
    caption->setAnchorPoint({0.5f, 1.0f});
    caption->setPosition(at);
    parent->addChild(caption, BUTTONS_Z);
}

void layOutGrid(engine::Node* layer, const Box& area) {
    const auto& kinds = ButtonGallery::gridKinds();
    // Rounds up so that a partly filled last row still gets its height: 49 kinds make 7 rows and
    // 50 make 8.
    const int rows = static_cast<int>((kinds.size() + GRID_COLUMNS - 1) / GRID_COLUMNS);
    const float cellWidth = area.width / GRID_COLUMNS;
    const float cellHeight = area.height / rows;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const int column = static_cast<int>(i) % GRID_COLUMNS;
        const int row = static_cast<int>(i) / GRID_COLUMNS;
        const float left = area.x + column * cellWidth;
        // The first row is at the top, so rows are counted down from the area's upper edge.
        const float top = area.y + area.height - row * cellHeight;
        const engine::Size size =
            fittedSize(kinds[i], cellWidth * BUTTON_WIDTH_SHARE, cellHeight * BUTTON_HEIGHT_SHARE);
        // Buttons are centred in a band from 5% to 67% of the cell's height, measured from the
        // top. Captions start at 70%, which leaves a small gap whatever the picture's shape.
        const float centreY = top - cellHeight * 0.05f - cellHeight * BUTTON_HEIGHT_SHARE / 2;
        LumButton* button = placeButton(layer, kinds[i], size, {left + cellWidth / 2, centreY});
        button->turnOnInsideAnimationAfter(0, 255, false);
        addCaption(layer, kinds[i], {left + cellWidth / 2, top - cellHeight * 0.7f});
    }
}

// Splits the width evenly among the kinds, however many there are. The buttons come back in the
// order of kinds, so a caller can pick one by its index.
std::vector<LumButton*> layOutRow(engine::Node* layer, const std::vector<int>& kinds,
                                  const Box& area, float heightShare) {
    std::vector<LumButton*> buttons;
    const float cellWidth = area.width / kinds.size();
    for (size_t i = 0; i < kinds.size(); ++i) {
        const float left = area.x + i * cellWidth;
        const engine::Size size =
            fittedSize(kinds[i], cellWidth * BUTTON_WIDTH_SHARE, area.height * heightShare);
        // Buttons here stand on a common base line at a quarter of the area's height, unlike the
        // grid's, which share a centre line. Their captions hang from just below it, at 22%.
        const float centreY = area.y + area.height * 0.25f + size.height / 2;
        buttons.push_back(placeButton(layer, kinds[i], size, {left + cellWidth / 2, centreY}));
        addCaption(layer, kinds[i], {left + cellWidth / 2, area.y + area.height * 0.22f});
    }
    return buttons;
}

} // namespace

// The order decides the place: index 8 goes to column 1 of the second row. The list is built on
// the first call and returned by reference, so callers share one copy.
const std::vector<int>& ButtonGallery::gridKinds() {
    static const std::vector<int> kinds = {
        LUM_TAG_PAUSE,
        LUM_TAG_LEADERBOARDS,
        LUM_TAG_REPLAY,
        LUM_TAG_SOUND_ALL_ON,
        LUM_TAG_SOUND_ALL_OFF,
        LUM_TAG_SOUND_MUSIC_ONLY,
        LUM_TAG_SOUND_EFFECTS_ONLY,
        LUM_TAG_ARROW_PREVIOUS,
        LUM_TAG_ARROW_NEXT,
        LUM_TAG_SHARE,
        LUM_TAG_RATE,
        LUM_TAG_BACK_SMALL,
        LUM_TAG_YES,
        LUM_TAG_NO,
        LUM_TAG_CREATOR_SMALL,
        LUM_TAG_BACK,
        LUM_TAG_CREATIVE_LOUNGE,
        LUM_TAG_FAVOURITES,
        LUM_TAG_FRIEND_LEVELS,
        LUM_TAG_BOARD_ARROW,
        LUM_TAG_NEXT,
        LUM_TAG_CLEAR_BOARD,
        LUM_TAG_INVITE_FRIEND,
        LUM_TAG_PUBLISH,
        LUM_TAG_EXIT_LEVEL,
        LUM_TAG_FAVOURITE,
        LUM_TAG_LIKE,
        LUM_TAG_SHARE_SECOND,
        LUM_TAG_ERASER,
        LUM_TAG_CHANGE_COLOR,
        LUM_TAG_LIKE_PRESSED,
        LUM_TAG_FB_LOGIN,
        LUM_TAG_INVITE_PLAY,
        LUM_TAG_SEND_PUZZLE_BUBBLE,
        LUM_TAG_PROMOTE_YES,
        LUM_TAG_PROMOTE_NO,
        LUM_TAG_FB_INVITE_NO_LEVELS,
        LUM_TAG_NAME_YES,
        LUM_TAG_NAME_NO,
        LUM_TAG_CLASSIC,
        LUM_TAG_TOP_FIVE,
        LUM_TAG_FAVOURITE_PRESSED,
        LUM_TAG_GLOBAL_PUZZLES,
        LUM_TAG_MY_LEVELS,
        LUM_TAG_MORE_SLOTS,
        LUM_TAG_GIFT,
        LUM_TAG_GIFT_NEXT,
        LUM_TAG_TWITTER,
        LUM_TAG_INSTAGRAM,
    };
    return kinds;
}

const std::vector<int>& ButtonGallery::textKinds() {
    static const std::vector<int> kinds = {LUM_TAG_SKIP, LUM_TAG_COMPLETE, LUM_TAG_FB_LOGOUT};
    return kinds;
}

// createScene opens a different bubble on each entry by index, so the order here must match it.
// Both kinds are in the grid as well and therefore appear twice in the scene.
const std::vector<int>& ButtonGallery::bubbleKinds() {
    static const std::vector<int> kinds = {LUM_TAG_INVITE_PLAY, LUM_TAG_MORE_SLOTS};
    return kinds;
}

engine::Scene* ButtonGallery::createScene(LUM_COLOR theme) {
    engine::Scene* scene = engine::Scene::create();
    LumLayer* layer = LumLayer::create();
    scene->addChild(layer);
    layer->applyColor(theme);

    const engine::Size screen = layer->getContentSize();
    const float margin = screen.width * MARGIN;
    const float width = screen.width - 2 * margin;
    const float cell = width / GRID_COLUMNS;
    const float bubbleRow = cell * 2.4f;
    const float textRow = cell * 0.9f;
    // The two lower rows scale with the width and the grid takes what is left. On a 1000 x 2000
    // screen the margin is 40 and a cell about 131, so the rows take about 315 and 118 and the
    // grid about 1486. The remainder is positive only while the height is more than about 0.51 of
    // the width.
    const float gridHeight = screen.height - 2 * margin - bubbleRow - textRow;
    const auto withBubbles =
        layOutRow(layer, bubbleKinds(), {margin, margin, width, bubbleRow}, 0.3f);
    withBubbles[0]->setSendThisToFriendBubble(true, 0, nullptr);
    withBubbles[1]->setSlotsFullBubble(true, 0, nullptr);
    layOutRow(layer, textKinds(), {margin, margin + bubbleRow, width, textRow}, 0.6f);
    // Starts where the two rows below it end, so a change to either row's height has to reach both
    // this offset and gridHeight.
    layOutGrid(layer, {margin, margin + bubbleRow + textRow, width, gridHeight});
    return scene;
}

// Looks exactly two levels down, at the children of the scene's children, which is where
// createScene puts the buttons. Captions sit at the same level and are dropped by the cast, which
// gives null for them. A button nested any deeper would not be found.
std::vector<LumButton*> ButtonGallery::buttonsOf(engine::Scene* scene) {
    std::vector<LumButton*> buttons;
    for (engine::Node* layer : scene->getChildren()) {
        for (engine::Node* child : layer->getChildren()) {
            if (auto* button = dynamic_cast<LumButton*>(child)) {
                buttons.push_back(button);
            }
        }
    }
    return buttons;
}
