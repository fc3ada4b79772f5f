/*
 * Runs one classic level as a screen of its own. `init` loads the level at the stored index, hands
 * it to a child board and registers for touches. A tap finds a tile and starts a quarter turn;
 * when the tile reports the turn's end, the board is checked, and a correct one sets `solved_`,
 * after which taps are refused.
 */
#include "ClassicBoardLayer.h"

#include "LevelsDirector.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

namespace {

constexpr int BOARD_Z_ORDER = 100;

} // namespace

engine::Scene* ClassicBoardLayer::createScene() {
    engine::Scene* scene = engine::Scene::create();
    ClassicBoardLayer* layer = create();
    if (scene == nullptr || layer == nullptr) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

ClassicBoardLayer* ClassicBoardLayer::create() {
    auto* layer = new ClassicBoardLayer();
    return engine::autoreleasedOrNull(layer, layer->init());
}

bool ClassicBoardLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    board_ = BoardLayer::create();
    if (board_ == nullptr) {
        return false;
    }
    addChild(board_, BOARD_Z_ORDER);
    const int index = engine::SettingsStore::getInstance().getIntegerForKey("presentLevelIndex", 0);
    level_ = LevelsDirector::getInstance().levelAtIndex(index);
    // The theme goes first because `setLevel` colours each tile from it.
    board_->getColorTheme()->setTheme(level_->getLevelColor());
    // The board keeps only the bare pointer; `level_` owns the level and must outlast the board's
    // use of it.
    board_->setLevel(level_.get(), LOOP_LEVELS_ANIMATION_POP_IN, true);

    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return onTouchBegan(touch);
    };
    engine::Director::getInstance().getInputDispatcher().addTouchListener(listener, this);
    return true;
}

bool ClassicBoardLayer::onTouchBegan(engine::Touch* touch) {
    if (solved_) {
        return false;
    }
    LoopTile* tile = board_->touchTile(touch->getLocation());
    if (tile == nullptr) {
        return false;
    }
    // Set before the turn starts, so that its end is reported here.
    tile->setReceiverCallback([this](engine::Ref*, int code) { didReceiveCallback(code); });
    tile->rotateBy(90, true);
    return true;
}

void ClassicBoardLayer::didReceiveCallback(int code) {
    // Several tiles can be turning at once, so ends that arrive after the solve are ignored and
    // the solved animation starts only once.
    if (code != LoopTile::TURN_ENDED_CODE || solved_ || !board_->isSchemeCorrect()) {
        return;
    }
    solved_ = true;
    board_->setAllTilesStyle(LOOP_TILE_STYLE_COMPLETED);
    board_->setSchemeAsCorrectAnimation(true);
    engine::log("classic level %i solved", level_->getNumber());
}
