#pragma once

#include "Board/BoardSession.h"
#include "Board/ColorTheme.h"
#include "Board/LoopTile.h"
#include "Core/Level.h"
#include "Core/PuzzleBoard.h"
#include "Space/SPSprite.h"

#include "engine/Layer.h"

#include <functional>
#include <vector>

// The entrance animation asked of `setLevel`; any other value means none.
enum LUM_LOOP_LEVELS_ANIMATION_TYPE : int { LOOP_LEVELS_ANIMATION_POP_IN = 0 };

// The playing field: lays one level's tiles out on a carpet, finds the tile under a touch,
// tells whether every line is closed, and plays the board's animations. It takes no touches
// itself; its screen hit-tests and turns tiles.
class BoardLayer : public engine::Layer {
public:
    static BoardLayer* create();
    ~BoardLayer() override;
    bool init() override;

    bool getShowGridBoxes() const { return showGridBoxes_; }
    void setShowGridBoxes(bool show) { showGridBoxes_ = show; }
    bool getDisableShuffle() const { return disableShuffle_; }
    void setDisableShuffle(bool disable) { disableShuffle_ = disable; }
    float getRowGap() const { return rowGap_; }
    void setRowGap(float gap) { rowGap_ = gap; }
    engine::Size getTileSize() const { return tileSize_; }
    const std::vector<LoopTile*>& getTiles() const { return tiles_; }
    int getRows() const { return rows_; }
    int getColumns() const { return columns_; }
    float getTileScale() const { return tileScale_; }
    void setTileScale(float scale) { tileScale_ = scale; }
    // Not owned.
    Level* getLevel() const { return level_; }
    ColorTheme* getColorTheme();
    void setColorTheme(ColorTheme* theme);

    // The node that carries the tiles and that every board animation moves.
    SPSprite* getCarpet();

    void setLevel(Level* level, LUM_LOOP_LEVELS_ANIMATION_TYPE animation, bool animate);
    LoopTile* tileAt(ColumnRow address) const;
    LoopTile* getNeighBourForTile(LoopTile* tile, SIDES side) const;
    // Whether every open side meets an open side of its neighbour.
    bool isSchemeCorrect() const;
    // The tiles' types and settled turns, kept as they turn: what the solved test and the
    // level writers read.
    const PuzzleBoard& getPuzzle() const { return session_.getPuzzle(); }
    // The puzzle and the tap rule of the board's level.
    BoardSession& getSession() { return session_; }
    LoopTile* touchTile(engine::Vec2 location);
    LoopTile* touchTileWithWorldSpace(engine::Vec2 location);

    void shuffleAllTiles(bool animated);
    void clearAllTiles();
    void setAllTilesStyle(LUM_LOOP_TILE_STYLE style);
    void setAllTilesTextureOpacityTo(float opacity, bool animated);
    void devUncheckAllTiles();

    void setAsMenuStateOn(bool menuOpen, bool animated);
    void setSchemeAsCorrectAnimation(bool animated);
    // A completed puzzle: the board raised to the z-order, completed pictures, the solved
    // animation.
    void showAsCompleted(int zOrder);
    // The part of the screen a completed board may cover, between what an overlay shows
    // above and below it; empty for the whole screen.
    void setSolvedArea(const engine::Rect& area) { solvedArea_ = area; }
    // The solved scale, lowered just enough to keep the carpet inside the solved area.
    float getSolvedScale() const;
    // The same for the menu position: the part of the screen the open menu leaves free.
    void setMenuArea(const engine::Rect& area) { menuArea_ = area; }
    float getMenuScale() const;
    void setBoardMoveOutWhenCompleted();
    void shakeBoard(SIDES side);
    // Turns every tile to its solution; the callback comes when the last one ends.
    void completeCorrectScheme(const std::function<void()>& callback);
    void printLevelData() const;

    // Editing, for the level composer.
    // Four arrow buttons around the carpet, each shifting the drawing towards its side.
    void addBoardArrows();
    void onBoardArrowButtonPress(engine::Ref* sender);
    // Moves the whole drawing one cell towards the side, or shakes when it touches that edge.
    void moveAllTiles(SIDES side);
    void setCarpetBackground();
    void setCarpetStroke();

private:
    float scaleToFit(const engine::Rect& area, engine::Vec2 centre, float largest) const;
    BoardLayer() = default;

    void removeTiles();
    void noteSides(const LoopTile* tile);
    float sizeFactorFor(int cells) const;
    LoopTile* makeTile(ColumnRow address, LOOP_TILE type, float side);
    bool isOnEdge(const LoopTile* tile, SIDES side) const;
    void addBar(engine::Size size, engine::Vec2 position);

    bool showGridBoxes_ = false;
    bool disableShuffle_ = false;
    float rowGap_ = 0;
    engine::Size tileSize_;
    std::vector<LoopTile*> tiles_;
    int rows_ = 3;
    int columns_ = 3;
    float tileScale_ = 1.0f;
    Level* level_ = nullptr;
    SPSprite* carpet_ = nullptr;
    engine::Rect solvedArea_;
    engine::Rect menuArea_;
    bool menuOpen_ = false;
    ColorTheme* colorTheme_ = nullptr;
    BoardSession session_{*this};
};
