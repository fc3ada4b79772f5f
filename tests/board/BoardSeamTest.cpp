#include "support/ScreenTest.h"

#include "Board/BoardLayer.h"
#include "Core/Level.h"

#include "engine/RenderTexture.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

namespace {

constexpr int TILES = 5;

// Five straight lines end to end: across the board, or down it when `upright`. The start
// rotations alternate between the two that show a solved line, so both mirror images of
// the picture meet at the joins.
std::string straightLine(bool upright) {
    std::string data;
    for (int i = 0; i < TILES; ++i) {
        const int rotation = (upright ? 90 : 0) + (i % 2 == 0 ? 0 : 180);
        data += (i > 0 ? "," : "") + std::string(R"({"type":0,"column":)") +
                std::to_string(upright ? 0 : i) + R"(,"row":)" + std::to_string(upright ? i : 0) +
                R"(,"lastRotation":)" + std::to_string(rotation) + "}";
    }
    return R"({"staticColor":2,"data":[)" + data + "]}";
}

struct Case {
    int width;
    int height;
    float scale;
    LUM_LOOP_TILE_STYLE style;
    // The picture opacity: 100 is the dimmed board behind the open menu.
    float opacity = 255;
};

class BoardSeamTest : public ScreenTest, public ::testing::WithParamInterface<Case> {
protected:
    BoardSeamTest() : ScreenTest(GetParam().width, GetParam().height) {}

    // Shows the solved line on a new board.
    void showLine(bool upright) {
        document.Parse(straightLine(upright).c_str());
        level = std::make_unique<Level>(0, document);
        board = BoardLayer::create();
        show(board);
        board->getColorTheme()->setTheme(4);
        board->setLevel(level.get(), LOOP_LEVELS_ANIMATION_POP_IN, false);
        board->setAllTilesStyle(GetParam().style);
        board->setAllTilesTextureOpacityTo(GetParam().opacity, false);
        board->getCarpet()->setScale(GetParam().scale);
        tiles = board->getTiles();
    }

    std::unique_ptr<engine::Image> draw() {
        engine::RenderTexture* frame =
            engine::RenderTexture::create(GetParam().width, GetParam().height);
        frame->setClearColor(engine::Color4B::BLACK);
        frame->render(board);
        return frame->readImage();
    }

    // A tile's centre on the screen, in pixels from the top-left corner.
    engine::Vec2 screenCentre(LoopTile* tile) const {
        const engine::Vec2 world = tile->getParent()->convertToWorldSpace(tile->getPosition());
        return {world.x, height() - world.y};
    }

    float screenSide() const { return tiles.front()->getContentSize().width * GetParam().scale; }

    rapidjson::Document document;
    std::unique_ptr<Level> level;
    std::vector<LoopTile*> tiles;
    BoardLayer* board = nullptr;
};

int brightness(const engine::Image::Pixel& pixel) {
    return std::max({pixel.r, pixel.g, pixel.b});
}

// Along the line, from the middle of the first tile to the middle of the last, every pixel
// of the line's core (the middle half of its width) is bright, and the line's edges stay
// on the same pixel rows (columns) all the way: no dark seam, no kink at a join.
void expectUnbrokenLine(const engine::Image& frame, engine::Vec2 from, engine::Vec2 to, float side,
                        bool upright) {
    const int start = static_cast<int>(std::lround(upright ? from.y : from.x));
    const int end = static_cast<int>(std::lround(upright ? to.y : to.x));
    const float middle = upright ? from.x : from.y;
    const int core = std::max(1, static_cast<int>(0.05f * side));
    const int reach = static_cast<int>(0.2f * side);
    const auto at = [&](int along, int across) {
        return upright ? frame.getPixel(across, along) : frame.getPixel(along, across);
    };
    const int centre = static_cast<int>(std::lround(middle));
    // The line as the middle of the first tile shows it, against the black background.
    const int line = brightness(at(start, centre));
    ASSERT_GT(line, 60);
    int firstEdge = -1;
    for (int along = start; along <= end; ++along) {
        for (int across = centre - core; across <= centre + core; ++across) {
            ASSERT_GE(brightness(at(along, across)), line * 4 / 5)
                << "dark pixel in the line at " << (upright ? across : along) << ","
                << (upright ? along : across);
        }
        int edge = centre;
        while (edge > centre - reach && brightness(at(along, edge - 1)) >= line / 2) {
            --edge;
        }
        if (firstEdge < 0) {
            firstEdge = edge;
        }
        ASSERT_EQ(edge, firstEdge) << "the line's edge moves at " << along;
    }
}

TEST_P(BoardSeamTest, SolvedStraightLinesJoinWithoutABreak) {
    for (const bool upright : {false, true}) {
        showLine(upright);
        // The first drawing of a picture and the later ones take different paths.
        for (const char* drawing : {"first drawing", "second drawing"}) {
            SCOPED_TRACE(std::string(upright ? "down the board, " : "across the board, ") +
                         drawing);
            const std::unique_ptr<engine::Image> frame = draw();
            ASSERT_NE(frame, nullptr);
            expectUnbrokenLine(*frame, screenCentre(tiles.front()), screenCentre(tiles.back()),
                               screenSide(), upright);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    SizesAndScales, BoardSeamTest,
    ::testing::Values(Case{720, 1280, 1.0f, LOOP_TILE_STYLE_PLAY},
                      Case{720, 1280, 1.1f, LOOP_TILE_STYLE_COMPLETED},
                      Case{768, 1024, 1.0f, LOOP_TILE_STYLE_PLAY},
                      Case{768, 1024, 1.1f, LOOP_TILE_STYLE_COMPLETED},
                      Case{320, 480, 1.0f, LOOP_TILE_STYLE_PLAY},
                      Case{320, 480, 1.1f, LOOP_TILE_STYLE_COMPLETED},
                      Case{320, 480, 1.1f, LOOP_TILE_STYLE_PLAY},
                      Case{768, 1024, 1.0f, LOOP_TILE_STYLE_PLAY, 100}),
    [](const ::testing::TestParamInfo<Case>& shown) {
        return std::to_string(shown.param.width) + "x" + std::to_string(shown.param.height) +
               "_scale" + std::to_string(static_cast<int>(std::lround(shown.param.scale * 10))) +
               (shown.param.style == LOOP_TILE_STYLE_PLAY ? "_play" : "_completed") +
               (shown.param.opacity < 255 ? "_dimmed" : "");
    });

} // namespace
