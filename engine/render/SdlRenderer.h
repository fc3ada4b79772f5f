#pragma once

#include "engine/Renderer.h"

#include <SDL2/SDL_render.h>
#include <vector>

namespace engine {

class SdlBlitCache;

// Draws nodes with SDL's renderer into its current target (the window or a texture).
// A world rectangle, the view, is mapped onto the whole target: y up in the world,
// down in the target. Textures are the engine textures whose handle is an SDL_Texture.
// Triangles go to SDL as geometry, joined while the texture stays the same. On SDL's
// software renderer, quads that land upright on whole pixels are copied or filled
// instead: plain copies of untinted texels, pictures from the blit cache when one is
// given, and rectangles of one colour or of a gradient along one axis.
class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer, SdlBlitCache* blits = nullptr);

    // The world rectangle shown and the target's size in its own coordinates.
    void setView(const Rect& world, int targetWidth, int targetHeight);
    const Rect& getView() const { return view_; }
    void setClearColor(Color4B color) { clearColor_ = color; }
    // Swaps the window's buffers at the end of each frame (off for render targets).
    void setPresentsFrames(bool presents) { presentsFrames_ = presents; }
    SDL_Renderer* getSdlRenderer() const { return renderer_; }

    void beginFrame() override;
    void endFrame() override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, size_t vertexCount,
                       const uint16_t* indices, size_t indexCount) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    size_t getClipDepth() const { return clips_.size(); }
    // Quads drawn by copying or filling since the renderer was made.
    size_t getDirectQuadCount() const { return directQuads_; }

private:
    Vertex toTarget(const Vertex& vertex) const;
    void applyClip();
    void drawQuad(const Texture* texture, const Vertex corners[4]);
    void drawRepeatedQuad(const Texture* texture, const Vertex corners[4]);
    bool drawDirectly(const Texture* texture, const Vertex corners[4]);
    bool copyQuad(const Texture& texture, const Vertex corners[4]);
    bool fillQuad(const Vertex corners[4]);
    void queueQuad(const Vertex corners[4]);
    void queueTriangle(const Texture* texture, const Vertex& a, const Vertex& b, const Vertex& c);
    void queue(const Vertex& corner);
    void flushGeometry();

    SDL_Renderer* renderer_;
    SdlBlitCache* blits_;
    bool software_ = false;
    bool drawsDirectly_ = false;
    Rect view_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    Color4B clearColor_ = Color4B::BLACK;
    bool presentsFrames_ = false;
    std::vector<Rect> clips_;  // world rectangles, each inside the one before
    bool clippedAway_ = false; // the innermost clip covers no pixel
    size_t directQuads_ = 0;
    std::vector<Vertex> targetVertices_;
    std::vector<Vertex> pieces_;
    std::vector<Vertex> cells_;
    SDL_Texture* pendingTexture_ = nullptr;
    std::vector<SDL_Vertex> pendingVertices_;
    std::vector<int> pendingIndices_;
};

} // namespace engine
