/*
 * Keeps SDL's software triangle drawing within the range of int, where a large triangle's area
 * times a texel coordinate can exceed it. The batch is measured with SDL's own arithmetic, in 64
 * bits. If any product is too large, all triangles are cut into quarters as many times as the
 * worst one needs, and the vertex and index arrays are replaced. Otherwise both stay untouched.
 */
#include "engine/SoftwareTriangles.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace engine {

namespace {

// Enough for a picture of 16,384 texels across a screen of 16,384 pixels.
constexpr int MAX_CUTS = 12;

// lastTexel tells whether SDL would overflow on the triangle as it is; maxTexel is used to choose
// the cuts, as any corner may end up last in a piece.
struct Triangle {
    long long area = 0;      // as SDL computes it
    long long lastTexel = 0; // the largest texel coordinate of the last corner, as SDL takes it
    long long maxTexel = 0;  // the largest of any corner
};

// The texture's size in texels and the renderer's scale, both needed to get from vertices to SDL's
// whole numbers.
struct Limits {
    int width = 0;
    int height = 0;
    float scaleX = 1;
    float scaleY = 1;
};

// As SDL computes it: corners truncated to whole pixels, then doubled; texel coordinates
// truncated, the largest of each axis brought in by one.
Triangle measure(const Limits& limits, const SDL_Vertex* corners[3]) {
    long long x[3];
    long long y[3];
    long long s[3];
    long long t[3];
    for (int i = 0; i < 3; ++i) {
        x[i] = static_cast<long long>(static_cast<int>(corners[i]->position.x * limits.scaleX)) * 2;
        y[i] = static_cast<long long>(static_cast<int>(corners[i]->position.y * limits.scaleY)) * 2;
        s[i] = static_cast<int>(corners[i]->tex_coord.x * static_cast<float>(limits.width));
        t[i] = static_cast<int>(corners[i]->tex_coord.y * static_cast<float>(limits.height));
    }
    Triangle triangle;
    // The cross product of two edges in doubled coordinates, eight times the area in pixels: half
    // of a 100x100 square gives 200 * 200 = 40,000.
    triangle.area = std::llabs((x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]));
    const long long maxS = std::max({s[0], s[1], s[2]});
    const long long maxT = std::max({t[0], t[1], t[2]});
    const long long lastS = s[2] == maxS && maxS > std::min({s[0], s[1], s[2]}) ? s[2] - 1 : s[2];
    const long long lastT = t[2] == maxT && maxT > std::min({t[0], t[1], t[2]}) ? t[2] - 1 : t[2];
    triangle.lastTexel = std::max(std::llabs(lastS), std::llabs(lastT));
    for (int i = 0; i < 3; ++i) {
        triangle.maxTexel = std::max({triangle.maxTexel, std::llabs(s[i]), std::llabs(t[i])});
    }
    return triangle;
}

// How often the triangle is cut into quarters until no piece can overflow.
int cutsFor(const Triangle& triangle) {
    // Each cut divides the area by four. Half of a 1000x1000 square has an area of 4,000,000 here;
    // times 1024 texels that is 4,096,000,000, above INT_MAX. After one cut it is 1,024,000,000,
    // which fits, so the result is 1.
    int cuts = 0;
    long long area = triangle.area;
    while (area * triangle.maxTexel > INT_MAX && cuts < MAX_CUTS) {
        area /= 4;
        ++cuts;
    }
    return cuts;
}

// Gives the same result with a and b swapped, so two triangles sharing an edge split it at the
// same point and leave no gap. Colours are rounded half up.
SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    const auto half = [](Uint8 p, Uint8 q) { return static_cast<Uint8>((p + q + 1) / 2); };
    return {{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
            {half(a.color.r, b.color.r), half(a.color.g, b.color.g), half(a.color.b, b.color.b),
             half(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}

void appendCut(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int cuts,
               std::vector<SDL_Vertex>& out) {
    if (cuts == 0) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    const SDL_Vertex ab = midpoint(a, b);
    const SDL_Vertex bc = midpoint(b, c);
    const SDL_Vertex ca = midpoint(c, a);
    // Three corner pieces and the middle one, all wound like the original. With `cuts` levels this
    // appends 4 to the power of `cuts` triangles.
    appendCut(a, ab, ca, cuts - 1, out);
    appendCut(ab, b, bc, cuts - 1, out);
    appendCut(ca, bc, c, cuts - 1, out);
    appendCut(ab, bc, ca, cuts - 1, out);
}

} // namespace

void splitOverflowingTriangles(SDL_Renderer* renderer, SDL_Texture* texture,
                               std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    Limits limits;
    // Without a texture there are no texel coordinates to overflow.
    if (texture == nullptr ||
        SDL_QueryTexture(texture, nullptr, nullptr, &limits.width, &limits.height) != 0) {
        return;
    }
    SDL_RenderGetScale(renderer, &limits.scaleX, &limits.scaleY);
    bool overflows = false;
    int cuts = 0;
    for (size_t i = 0; i + 3 <= indices.size(); i += 3) {
        const SDL_Vertex* corners[3] = {&vertices[indices[i]], &vertices[indices[i + 1]],
                                        &vertices[indices[i + 2]]};
        const Triangle triangle = measure(limits, corners);
        overflows = overflows || triangle.area * triangle.lastTexel > INT_MAX;
        // One number of cuts for the whole batch: neighbours cut differently would not share the
        // points along their common edge.
        cuts = std::max(cuts, cutsFor(triangle));
    }
    if (!overflows) {
        return;
    }
    std::vector<SDL_Vertex> pieces;
    for (size_t i = 0; i + 3 <= indices.size(); i += 3) {
        appendCut(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], cuts,
                  pieces);
    }
    vertices = std::move(pieces);
    // The pieces share no vertices, so the indices simply count up from 0.
    indices.resize(vertices.size());
    for (size_t i = 0; i < indices.size(); ++i) {
        indices[i] = static_cast<int>(i);
    }
}

} // namespace engine
