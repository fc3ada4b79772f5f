/*
 * Turns world-space triangles into SDL geometry and limits them to nested clip rectangles. A
 * caller sets the view first, then brackets its drawing with beginFrame and endFrame, both of
 * which reset the clips. Vertices pass through toTarget into the reused converted_ buffer.
 * Textures that repeat take a detour through drawRepeated, which cuts triangles into pieces before
 * conversion. Clips are kept in world units and turned into pixels by applyClip with the view in
 * force at that moment.
 */
#include "engine/SdlRenderer.h"

#include "engine/RepeatTiling.h"
#include "engine/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The bounds are inclusive: a quad running exactly from 0 to 1 stays inside and can be drawn
// directly, without cutting.
bool coordinatesLeaveTheTexture(const Vertex* vertices, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (vertices[i].u < 0 || vertices[i].u > 1 || vertices[i].v < 0 || vertices[i].v > 1) {
            return true;
        }
    }
    return false;
}

// A texture that does not repeat ends at its edges. Coordinates that rounding pushed a
// hair past them (a picture at a content scale such as 4/3) are brought back: SDL's
// software renderer drops a triangle whose coordinates leave the texture.
float clampToTexture(float coordinate) {
    return std::clamp(coordinate, 0.0f, 1.0f);
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

// Changes the mapping for later vertices and clips; a clip already handed to SDL keeps its pixels
// until applyClip runs again. A view without width or height gets scale 1, which avoids dividing
// by zero.
void SdlRenderer::setView(const Rect& world, int targetWidth, int targetHeight) {
    view_ = world;
    scaleX_ = world.size.width > 0 ? targetWidth / world.size.width : 1;
    scaleY_ = world.size.height > 0 ? targetHeight / world.size.height : 1;
}

void SdlRenderer::beginFrame() {
    // Clips left over from an unbalanced push in the last frame must not limit this one.
    clips_.clear();
    applyClip();
    SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::endFrame() {
    // The SDL renderer keeps its clip rectangle, so it is reset here before other code draws with
    // it.
    clips_.clear();
    applyClip();
    if (presentsFrames_) {
        SDL_RenderPresent(renderer_);
    }
}

// Subtracting from the view's top edge flips the y axis. With a 400 by 300 view at the origin and
// an 800 by 600 target both scales are 2, so the world point (100, 250) lands at (200, 100).
SDL_Vertex SdlRenderer::toTarget(const Vertex& vertex) const {
    return {{(vertex.x - view_.getMinX()) * scaleX_, (view_.getMaxY() - vertex.y) * scaleY_},
            {vertex.color.r, vertex.color.g, vertex.color.b, vertex.color.a},
            {vertex.u, vertex.v}};
}

void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, size_t vertexCount,
                                const uint16_t* indices, size_t indexCount) {
    if (vertexCount == 0 || indexCount < 3) {
        return;
    }
    // SDL still holds the previous clip rectangle when the new clip is empty, so drawing has to
    // stop here.
    if (clippedAway_) {
        return;
    }
    auto* sdlTexture =
        texture != nullptr ? static_cast<SDL_Texture*>(texture->getHandle()) : nullptr;
    // Without a texture the triangles are filled with their vertex colors alone.
    if (sdlTexture != nullptr) {
        SDL_SetTextureScaleMode(sdlTexture, texture->isLinearFilter() ? SDL_ScaleModeLinear
                                                                      : SDL_ScaleModeNearest);
        // Cutting costs time, so a repeating texture whose coordinates stay within 0 to 1 takes
        // the direct way below.
        if (texture->isRepeat() && coordinatesLeaveTheTexture(vertices, vertexCount)) {
            drawRepeated(sdlTexture, vertices, vertexCount, indices, indexCount);
            return;
        }
    }
    converted_.clear();
    for (size_t i = 0; i < vertexCount; ++i) {
        SDL_Vertex vertex = toTarget(vertices[i]);
        vertex.tex_coord.x = clampToTexture(vertex.tex_coord.x);
        vertex.tex_coord.y = clampToTexture(vertex.tex_coord.y);
        converted_.push_back(vertex);
    }
    const SDL_Vertex* first = converted_.data();
    // The raw call accepts 16-bit indices as they are, whereas SDL_RenderGeometry wants int ones.
    // It reads position, color and coordinates from the same array, one SDL_Vertex apart.
    SDL_RenderGeometryRaw(renderer_, sdlTexture, &first->position.x, sizeof(SDL_Vertex),
                          &first->color, sizeof(SDL_Vertex), &first->tex_coord.x,
                          sizeof(SDL_Vertex), static_cast<int>(vertexCount), indices,
                          static_cast<int>(indexCount), sizeof(uint16_t));
}

void SdlRenderer::drawRepeated(SDL_Texture* texture, const Vertex* vertices, size_t vertexCount,
                               const uint16_t* indices, size_t indexCount) {
    pieces_.clear();
    // Indices left over after the last full triple are ignored, and a triangle that refers past
    // the vertices is skipped.
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
        if (indices[i] >= vertexCount || indices[i + 1] >= vertexCount ||
            indices[i + 2] >= vertexCount) {
            continue;
        }
        appendRepeatedTriangle(vertices[indices[i]], vertices[indices[i + 1]],
                               vertices[indices[i + 2]], pieces_);
    }
    converted_.clear();
    for (const Vertex& piece : pieces_) {
        converted_.push_back(toTarget(piece));
    }
    // The pieces are listed as whole triangles, three vertices after another, so no indices are
    // passed.
    SDL_RenderGeometry(renderer_, texture, converted_.data(), static_cast<int>(converted_.size()),
                       nullptr, 0);
}

void SdlRenderer::pushClip(const Rect& worldRect) {
    // Storing the intersection with the enclosing clip means the last entry alone describes the
    // visible area, and popping it brings the outer clip back.
    clips_.push_back(clips_.empty() ? worldRect : clips_.back().intersection(worldRect));
    applyClip();
}

void SdlRenderer::popClip() {
    if (!clips_.empty()) {
        clips_.pop_back();
    }
    applyClip();
}

void SdlRenderer::applyClip() {
    clippedAway_ = false;
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& clip = clips_.back();
    // Edges are rounded rather than sizes, so clips that share an edge meet without a gap or
    // overlap. At scale 1 with the view at 0, a clip from 10.4 to 20.6 gives the edges 10 and 21
    // and a width of 11.
    const long left = std::lround((clip.getMinX() - view_.getMinX()) * scaleX_);
    const long right = std::lround((clip.getMaxX() - view_.getMinX()) * scaleX_);
    // The clip's upper world edge becomes the smaller target y, as in toTarget.
    const long top = std::lround((view_.getMaxY() - clip.getMaxY()) * scaleY_);
    const long bottom = std::lround((view_.getMaxY() - clip.getMinY()) * scaleY_);
    if (right <= left || bottom <= top) {
        clippedAway_ = true;
        return;
    }
    const SDL_Rect rect{static_cast<int>(left), static_cast<int>(top),
                        static_cast<int>(right - left), static_cast<int>(bottom - top)};
    SDL_RenderSetClipRect(renderer_, &rect);
}

} // namespace engine
