#pragma once

#include "Core/Level.h"

#include "engine/Sprite.h"

#include <string>
#include <vector>

namespace engine {
class SpriteBatchNode;
}

// A small still picture of a level: every tile with a shape drawn from the mini sprite
// sheet, in its start rotation, or in its solution rotation once the level is completed.
// Itself invisible; the picture is centred in it and not tinted (the card beneath colours
// it). Takes no touches and runs no animations.
class BoardMini : public engine::Sprite {
public:
    static BoardMini* createWithSize(const engine::Size& size);
    ~BoardMini() override;

    // The level to draw; not owned.
    const Level* level = nullptr;

    // Empty and invisible; sized to the drawn board and centred. Created on first use.
    engine::Sprite* getCarpet();
    // Draws the tiles from the mini sheet, whose frames it adds to the frame cache.
    engine::SpriteBatchNode* getSpritebatch();
    // Draws `level` afresh; a level given here replaces it first. Completed above 0 shows
    // the solution where the records carry it.
    void setLevel(const Level* newLevel, int completed);
    // In drawing order: row by row from the top, left to right.
    const std::vector<engine::Sprite*>& getTileSprites() const { return tileSprites_; }
    // Lets the tiles go (a board out of view); `setLevel` draws them again.
    void removeTileSprites();

    // The sheet's frame for a tile type; empty for types without a shape.
    static std::string frameNameFor(LOOP_TILE type);
    // The side of a tile on a mini board this wide, for a board of `cells` on its longer side.
    static float tileSideFor(float width, int cells);

protected:
    BoardMini() = default;

private:
    std::vector<engine::Sprite*> tileSprites_;
    engine::Sprite* carpet_ = nullptr;
    engine::SpriteBatchNode* batch_ = nullptr;
};
