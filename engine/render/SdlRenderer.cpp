/*
 * Turns the engine's triangles into SDL calls. Vertices are mapped to target pixels, then index
 * runs that form quads are told from loose triangles. On the software renderer a quad is copied or
 * filled at once where possible; everything else collects in one pending batch, which holds a
 * single texture and is drawn under a single clip. Whatever draws at once or changes the texture
 * or the clip must therefore flush the batch first, or the drawing order and clipping would be
 * wrong. Calls belong between beginFrame() and endFrame(), which clear and flush that state.
 */
#include "engine/SdlRenderer.h"

#include "engine/AlignedQuad.h"
#include "engine/RepeatTiling.h"
#include "engine/SdlBlitCache.h"
#include "engine/SoftwareTriangles.h"
#include "engine/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The edges 0 and 1 themselves count as inside, so a quad showing exactly one whole copy of a
// repeating texture is not cut up.
bool coordinatesLeaveTheTexture(std::initializer_list<const Vertex*> corners) {
    for (const Vertex* corner : corners) {
        if (corner->u < 0 || corner->u > 1 || corner->v < 0 || corner->v > 1) {
            return true;
        }
    }
    return false;
}

// A texture that does not repeat ends at its edges. Coordinates that rounding pushed a
// hair past them (a picture at a content scale such as 4/3) are brought back: SDL's
// software renderer drops a triangle whose coordinates leave the texture.
void clampToTexture(Vertex& vertex) {
    vertex.u = std::clamp(vertex.u, 0.0f, 1.0f);
    vertex.v = std::clamp(vertex.v, 0.0f, 1.0f);
}

// Whether the next six indices are QUAD_INDICES shifted by the first of them. The last corner must
// exist too: with a first index of 4 there must be at least 8 vertices, since drawQuad() reads
// four in a row.
bool startsQuad(const uint16_t* indices, size_t indexCount, size_t vertexCount) {
    if (indexCount < 6) {
        return false;
    }
    const size_t base = indices[0];
    for (int i = 1; i < 6; ++i) {
        if (indices[i] != base + QUAD_INDICES[i]) {
            return false;
        }
    }
    return base + 3 < vertexCount;
}

// A failed query counts as not software, which leaves all drawing to SDL's geometry.
bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlBlitCache* blits)
    : renderer_(renderer), blits_(blits), software_(isSoftware(renderer)) {}

// A view 480 wide on a target 960 wide gives a scale of 2. An empty view gets a scale of 1 instead
// of a division by zero.
void SdlRenderer::setView(const Rect& world, int targetWidth, int targetHeight) {
    view_ = world;
    scaleX_ = world.size.width > 0 ? targetWidth / world.size.width : 1;
    scaleY_ = world.size.height > 0 ? targetHeight / world.size.height : 1;
}

void SdlRenderer::beginFrame() {
    pendingVertices_.clear();
    pendingIndices_.clear();
    // Copies land on whole pixels only when the renderer does not scale the target again.
    float scaleX = 1;
    float scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    // Decided anew each frame, because the scale belongs to the SDL renderer and may have been
    // changed between frames.
    drawsDirectly_ = software_ && scaleX == 1 && scaleY == 1;
    // Clips left over from an unbalanced pushClip() do not reach into the new frame.
    clips_.clear();
    applyClip();
    SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::endFrame() {
    // The last batch must be drawn before the clip is lifted and the frame is presented.
    flushGeometry();
    if (blits_ != nullptr) {
        blits_->endFrame();
    }
    clips_.clear();
    applyClip();
    if (presentsFrames_) {
        SDL_RenderPresent(renderer_);
    }
}

// Flips y, so the view's top edge becomes row 0. With a view of 480x320 at the origin on a target
// of 960x640, the point (10, 300) lands on (20, 40).
Vertex SdlRenderer::toTarget(const Vertex& vertex) const {
    return {(vertex.x - view_.getMinX()) * scaleX_, (view_.getMaxY() - vertex.y) * scaleY_,
            vertex.u, vertex.v, vertex.color};
}

void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, size_t vertexCount,
                                const uint16_t* indices, size_t indexCount) {
    if (vertexCount == 0 || indexCount < 3 || clippedAway_) {
        return;
    }
    auto* sdlTexture =
        texture != nullptr ? static_cast<SDL_Texture*>(texture->getHandle()) : nullptr;
    // A texture without an SDL handle is treated as none at all, so its triangles are drawn in
    // their vertex colours.
    if (sdlTexture == nullptr) {
        texture = nullptr;
    }
    // One SDL_RenderGeometry call takes one texture, so a change of texture ends the batch.
    if (sdlTexture != pendingTexture_) {
        flushGeometry();
        pendingTexture_ = sdlTexture;
    }
    if (sdlTexture != nullptr) {
        SDL_SetTextureScaleMode(sdlTexture, texture->isLinearFilter() ? SDL_ScaleModeLinear
                                                                      : SDL_ScaleModeNearest);
    }
    const bool repeats = texture != nullptr && texture->isRepeat();
    targetVertices_.clear();
    for (size_t i = 0; i < vertexCount; ++i) {
        targetVertices_.push_back(toTarget(vertices[i]));
        if (!repeats) {
            clampToTexture(targetVertices_.back());
        }
    }
    // Takes six indices for a quad and three for a loose triangle, so both can be mixed in one
    // call. One or two indices left at the end are ignored.
    for (size_t i = 0; i + 3 <= indexCount;) {
        if (startsQuad(indices + i, indexCount - i, vertexCount)) {
            drawQuad(texture, &targetVertices_[indices[i]]);
            i += 6;
            continue;
        }
        // A triangle that names a vertex beyond the array is skipped, and the rest is still drawn.
        if (indices[i] < vertexCount && indices[i + 1] < vertexCount &&
            indices[i + 2] < vertexCount) {
            queueTriangle(texture, targetVertices_[indices[i]], targetVertices_[indices[i + 1]],
                          targetVertices_[indices[i + 2]]);
        }
        i += 3;
    }
}

void SdlRenderer::drawQuad(const Texture* texture, const Vertex corners[4]) {
    if (texture != nullptr && texture->isRepeat() &&
        coordinatesLeaveTheTexture({&corners[0], &corners[1], &corners[2], &corners[3]})) {
        drawRepeatedQuad(texture, corners);
        return;
    }
    if (!drawsDirectly_ || !drawDirectly(texture, corners)) {
        queueQuad(corners);
    }
}

// SDL clamps texture coordinates, so repeats are cut into one piece per copy.
void SdlRenderer::drawRepeatedQuad(const Texture* texture, const Vertex corners[4]) {
    // Each four vertices in cells_ are one upright copy or part of one, with coordinates inside
    // the texture, so a cell can be copied directly like any other quad. When the quad cannot be
    // cut that way, its two triangles are cut separately.
    cells_.clear();
    if (!appendRepeatedQuad(corners, cells_)) {
        queueTriangle(texture, corners[0], corners[1], corners[2]);
        queueTriangle(texture, corners[2], corners[1], corners[3]);
        return;
    }
    for (size_t i = 0; i + 4 <= cells_.size(); i += 4) {
        const Vertex* cell = &cells_[i];
        if (!drawsDirectly_ || !drawDirectly(texture, cell)) {
            queueQuad(cell);
        }
    }
}

// False means that the quad is still to be drawn, and the caller queues it as triangles.
bool SdlRenderer::drawDirectly(const Texture* texture, const Vertex corners[4]) {
    const bool drawn = texture != nullptr ? copyQuad(*texture, corners) : fillQuad(corners);
    if (drawn) {
        ++directQuads_;
    }
    return drawn;
}

bool SdlRenderer::copyQuad(const Texture& texture, const Vertex corners[4]) {
    const std::optional<AlignedQuad> quad =
        alignQuad(corners, texture.getPixelWidth(), texture.getPixelHeight());
    if (!quad) {
        return false;
    }
    // An invisible quad counts as drawn; returning false would queue it for nothing.
    if (quad->color.a == 0) {
        return true;
    }
    const SDL_Rect to{quad->left, quad->top, quad->width, quad->height};
    if (quad->isPlainCopy()) {
        // Copies go to the target at once, so the triangles queued earlier must be drawn first to
        // stay underneath.
        flushGeometry();
        // SDL's own geometry path leaves its last vertex colour on the texture.
        auto* source = static_cast<SDL_Texture*>(texture.getHandle());
        SDL_SetTextureColorMod(source, 255, 255, 255);
        SDL_SetTextureAlphaMod(source, 255);
        const SDL_Rect from{quad->sourceX, quad->sourceY, quad->sourceWidth, quad->sourceHeight};
        SDL_RenderCopy(renderer_, source, &from, &to);
        return true;
    }
    // Scaled, turned or tinted quads need a prepared picture; without a cache they become
    // triangles.
    if (blits_ == nullptr) {
        return false;
    }
    flushGeometry();
    SDL_Texture* picture = blits_->picture(texture, *quad);
    if (picture == nullptr) {
        // SDL's triangles sample a scaled picture differently, leaving seams between tiles.
        return blits_->drawOnce(texture, *quad, to);
    }
    SDL_RenderCopy(renderer_, picture, nullptr, &to);
    return true;
}

// One rectangle per run of equal colour; opaque colours are written, not blended, which
// gives the same pixels far faster.
bool SdlRenderer::fillQuad(const Vertex corners[4]) {
    const std::optional<ShadedRect> rect = shadeRect(corners);
    if (!rect) {
        return false;
    }
    // The colours between two fully transparent ends are transparent as well, so nothing needs to
    // be drawn.
    if (rect->first.a == 0 && rect->last.a == 0) {
        return true;
    }
    flushGeometry();
    const auto fill = [&](int start, int length, Color4B color) {
        const SDL_Rect area = rect->alongY
                                  ? SDL_Rect{rect->left, rect->top + start, rect->width, length}
                                  : SDL_Rect{rect->left + start, rect->top, length, rect->height};
        SDL_SetRenderDrawBlendMode(renderer_,
                                   color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(renderer_, &area);
    };
    // Walks along the gradient and fills whenever the colour changes. Four rows coloured A, A, B,
    // B give two fills: two rows from 0 in A, then two rows from 2 in B. A rectangle of one colour
    // is a single fill, made after the loop.
    const int span = rect->alongY ? rect->height : rect->width;
    int start = 0;
    Color4B color = rect->colorAt(0);
    for (int offset = 1; offset < span; ++offset) {
        const Color4B next = rect->colorAt(offset);
        if (next != color) {
            fill(start, offset - start, color);
            start = offset;
            color = next;
        }
    }
    fill(start, span - start, color);
    // An opaque last run would otherwise leave blending switched off for later fills on this SDL
    // renderer.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

void SdlRenderer::queueQuad(const Vertex corners[4]) {
    // Taken before the corners are added: with 8 vertices pending, the quad's indices start from
    // 8.
    const auto base = static_cast<int>(pendingVertices_.size());
    for (int i = 0; i < 4; ++i) {
        queue(corners[i]);
    }
    for (const uint16_t index : QUAD_INDICES) {
        pendingIndices_.push_back(base + index);
    }
}

// The texture only decides whether the triangle has to be cut at the texture's edges; what is
// drawn with is pendingTexture_.
void SdlRenderer::queueTriangle(const Texture* texture, const Vertex& a, const Vertex& b,
                                const Vertex& c) {
    if (texture == nullptr || !texture->isRepeat() || !coordinatesLeaveTheTexture({&a, &b, &c})) {
        const auto base = static_cast<int>(pendingVertices_.size());
        queue(a);
        queue(b);
        queue(c);
        pendingIndices_.insert(pendingIndices_.end(), {base, base + 1, base + 2});
        return;
    }
    pieces_.clear();
    appendRepeatedTriangle(a, b, c, pieces_);
    for (size_t i = 0; i + 3 <= pieces_.size(); i += 3) {
        // The null texture sends each piece straight to the batch, so it is not cut again and
        // pieces_ is not changed while it is being read.
        queueTriangle(nullptr, pieces_[i], pieces_[i + 1], pieces_[i + 2]);
    }
}

void SdlRenderer::queue(const Vertex& corner) {
    pendingVertices_.push_back({{corner.x, corner.y},
                                {corner.color.r, corner.color.g, corner.color.b, corner.color.a},
                                {corner.u, corner.v}});
}

void SdlRenderer::flushGeometry() {
    if (!pendingIndices_.empty()) {
        // May replace both arrays with more and smaller triangles, so their sizes are read only
        // afterwards.
        if (software_) {
            splitOverflowingTriangles(renderer_, pendingTexture_, pendingVertices_,
                                      pendingIndices_);
        }
        SDL_RenderGeometry(renderer_, pendingTexture_, pendingVertices_.data(),
                           static_cast<int>(pendingVertices_.size()), pendingIndices_.data(),
                           static_cast<int>(pendingIndices_.size()));
    }
    pendingVertices_.clear();
    pendingIndices_.clear();
}

void SdlRenderer::pushClip(const Rect& worldRect) {
    // Triangles queued so far belong to the old clip and must be drawn before it changes.
    flushGeometry();
    clips_.push_back(clips_.empty() ? worldRect : clips_.back().intersection(worldRect));
    applyClip();
}

void SdlRenderer::popClip() {
    flushGeometry();
    // A popClip() without its pushClip() does nothing to the stack.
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
    // Each edge is rounded by itself, not the width, so clips that share an edge in the world
    // share it in pixels too. At scale 1, edges at 10.4 and 30.6 become 10 and 31, a width of 21.
    // Top comes from the largest y because the target's y points down.
    const long left = std::lround((clip.getMinX() - view_.getMinX()) * scaleX_);
    const long right = std::lround((clip.getMaxX() - view_.getMinX()) * scaleX_);
    const long top = std::lround((view_.getMaxY() - clip.getMaxY()) * scaleY_);
    const long bottom = std::lround((view_.getMaxY() - clip.getMinY()) * scaleY_);
    if (right <= left || bottom <= top) {
        // SDL keeps its former clip here; drawTriangles() drops everything until a clip that
        // covers pixels is applied.
        clippedAway_ = true;
        return;
    }
    const SDL_Rect rect{static_cast<int>(left), static_cast<int>(top),
                        static_cast<int>(right - left), static_cast<int>(bottom - top)};
    SDL_RenderSetClipRect(renderer_, &rect);
}

} // namespace engine
