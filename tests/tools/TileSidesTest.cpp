#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

enum Side { Top, Right, Bottom, Left };

// Open sides at rotation 0 of every tile picture number, as the level model defines them.
struct Expected {
    int number;
    std::vector<Side> open;
};

const std::array<Expected, 15> kPictures = {{
    {1, {Left, Right, Top, Bottom}},
    {2, {Left, Right, Bottom}},
    {3, {Right}},
    {4, {Left, Right}},
    {5, {Left, Top}},
    {6, {Left, Top}},
    {7, {Left, Right}},
    {8, {Left, Right, Top, Bottom}},
    {9, {Left, Right, Bottom}},
    {10, {Right}},
    {11, {Left, Top}},
    {12, {Left, Right}},
    {13, {Left, Right, Top, Bottom}},
    {14, {Left, Right, Bottom}},
    {15, {Right}},
}};

// Solid line, not glow: the completed glow never reaches this alpha on its own.
constexpr Uint8 kOpaque = 250;
constexpr Uint8 kClear = 32;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr loadRgba(const std::string& path) {
    SurfacePtr loaded(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (!loaded) {
        return SurfacePtr(nullptr, SDL_FreeSurface);
    }
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0),
                      SDL_FreeSurface);
}

Uint8 alphaAt(const SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    return row[x * 4 + 3];
}

// Alpha at `along` pixels along the given edge and `depth` pixels in from it.
Uint8 alphaInside(const SDL_Surface* s, Side side, int along, int depth) {
    switch (side) {
    case Top:
        return alphaAt(s, along, depth);
    case Bottom:
        return alphaAt(s, along, s->h - 1 - depth);
    case Left:
        return alphaAt(s, depth, along);
    case Right:
        return alphaAt(s, s->w - 1 - depth, along);
    }
    return 0;
}

// Alpha along the row or column one pixel inside the given edge, from start to end.
std::vector<Uint8> edgeAlphas(const SDL_Surface* s, Side side) {
    std::vector<Uint8> out;
    const int length = (side == Top || side == Bottom) ? s->w : s->h;
    for (int i = 0; i < length; ++i) {
        out.push_back(alphaInside(s, side, i, 1));
    }
    return out;
}

struct EdgeRun {
    int first = -1;
    int last = -1;
    int width() const { return last - first + 1; }
};

// The opaque stretch of the edge that contains its middle, or an empty run.
EdgeRun runThroughMiddle(const std::vector<Uint8>& alphas) {
    const int mid = static_cast<int>(alphas.size()) / 2;
    EdgeRun run;
    if (alphas[mid] < kOpaque) {
        return run;
    }
    run.first = run.last = mid;
    while (run.first > 0 && alphas[run.first - 1] >= kOpaque) {
        --run.first;
    }
    while (run.last + 1 < static_cast<int>(alphas.size()) && alphas[run.last + 1] >= kOpaque) {
        ++run.last;
    }
    return run;
}

bool isOpen(const Expected& e, Side side) {
    for (Side s : e.open) {
        if (s == side) {
            return true;
        }
    }
    return false;
}

std::string picturePath(const std::string& folder, int number, int style) {
    return std::string(LUMORA_RESOURCE_DIR) + "/" + folder + "/shapes/" + std::to_string(number) +
           "_" + std::to_string(style) + ".png";
}

class TileSides : public ::testing::TestWithParam<const char*> {};

// Every line leaves its tile centred on the middle of an open side, with one width for
// all pictures (so any two neighbours meet seamlessly), and closed sides stay clear.
TEST_P(TileSides, OpenSidesMatchTheTableAtRotationZero) {
    const std::string folder = GetParam();
    for (int style : {1, 2}) {
        int edgeWidth = -1;
        for (const Expected& e : kPictures) {
            const std::string path = picturePath(folder, e.number, style);
            SurfacePtr s = loadRgba(path);
            ASSERT_TRUE(s) << path << ": " << IMG_GetError();
            ASSERT_EQ(s->w, s->h) << path;
            for (Side side : {Top, Right, Bottom, Left}) {
                const std::vector<Uint8> alphas = edgeAlphas(s.get(), side);
                const int mid = static_cast<int>(alphas.size()) / 2;
                const EdgeRun run = runThroughMiddle(alphas);
                if (!isOpen(e, side)) {
                    EXPECT_LT(alphas[mid], kClear) << path << " side " << side;
                    EXPECT_EQ(run.first, -1) << path << " side " << side;
                    continue;
                }
                ASSERT_NE(run.first, -1) << path << " side " << side << " is not open";
                const int before = mid - run.first;
                const int after = run.last - mid + 1;
                EXPECT_LE(std::abs(before - after), 1) << path << " side " << side;
                if (edgeWidth < 0) {
                    edgeWidth = run.width();
                }
                EXPECT_LE(std::abs(run.width() - edgeWidth), 1) << path << " side " << side;
                EXPECT_LT(run.width(), static_cast<int>(alphas.size()) / 2) << path;
            }
        }
    }
}

// Beside the line, how much stronger the halo is a little inside the edge than on the
// edge itself. A halo that fades towards the edge shows as a dark seam between two
// completed neighbours.
int haloDipTowardsEdge(const SDL_Surface* s, Side side, const EdgeRun& run) {
    const int band = s->w / 8;
    const int inset = s->w / 24;
    int worst = 0;
    // The first pixels beside the run are the solid line's soft edge, which a curve widens
    // a little inside the tile; the halo starts past them.
    for (int offset = 3; offset <= band; ++offset) {
        for (int along : {run.first - offset, run.last + offset}) {
            const int dip = alphaInside(s, side, along, inset) - alphaInside(s, side, along, 0);
            worst = std::max(worst, dip);
        }
    }
    return worst;
}

// Curved lines leave the edge slightly less straight than they reach it; a seam dips far
// more than this.
constexpr int kHaloDipAllowed = 24;

TEST_P(TileSides, CompletedHaloKeepsItsStrengthUpToOpenEdges) {
    const std::string folder = GetParam();
    for (const Expected& e : kPictures) {
        const std::string path = picturePath(folder, e.number, 2);
        SurfacePtr s = loadRgba(path);
        ASSERT_TRUE(s) << path << ": " << IMG_GetError();
        for (Side side : e.open) {
            const EdgeRun run = runThroughMiddle(edgeAlphas(s.get(), side));
            ASSERT_NE(run.first, -1) << path << " side " << side;
            EXPECT_LE(haloDipTowardsEdge(s.get(), side, run), kHaloDipAllowed)
                << path << " side " << side;
        }
    }
}

// A completed line is solid with a sharp edge inside a softer halo: a few pixels past the
// solid line the halo stands well below it, and further out it still shows.
TEST_P(TileSides, CompletedLinesKeepASharpEdgeInsideTheirHalo) {
    const std::string folder = GetParam();
    for (const Expected& e : kPictures) {
        const std::string path = picturePath(folder, e.number, 2);
        SurfacePtr s = loadRgba(path);
        ASSERT_TRUE(s) << path << ": " << IMG_GetError();
        const int step = std::max(2, s->w / 48);
        for (Side side : e.open) {
            const std::vector<Uint8> alphas = edgeAlphas(s.get(), side);
            const EdgeRun run = runThroughMiddle(alphas);
            ASSERT_NE(run.first, -1) << path << " side " << side;
            for (int along : {run.first - step, run.last + step}) {
                EXPECT_LE(alphas[along], 160) << path << " side " << side << " at " << along;
            }
            EXPECT_GE(alphas[run.first - 3 * step], kClear) << path << " side " << side;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SizeFolders, TileSides, ::testing::Values("SD", "HD", "HDR"));

// The completed picture of a shape covers more than its play picture: it glows or fills.
TEST(TileStyles, CompletedPicturesAreBrighterThanPlayPictures) {
    auto coverage = [](const SDL_Surface* s) {
        long sum = 0;
        for (int y = 0; y < s->h; ++y) {
            for (int x = 0; x < s->w; ++x) {
                sum += alphaAt(s, x, y);
            }
        }
        return sum;
    };
    for (const Expected& e : kPictures) {
        SurfacePtr play = loadRgba(picturePath("HD", e.number, 1));
        SurfacePtr done = loadRgba(picturePath("HD", e.number, 2));
        ASSERT_TRUE(play && done) << e.number;
        EXPECT_GT(coverage(done.get()), coverage(play.get()) * 11 / 10) << e.number;
    }
}

} // namespace
