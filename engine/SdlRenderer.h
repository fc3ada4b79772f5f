#pragma once

#include "engine/Renderer.h"

#include <SDL2/SDL_render.h>
#include <vector>

namespace engine {

// Draws nodes with SDL's renderer into its current target (the window or a texture).
// A world rectangle, the view, is mapped onto the whole target: y up in the world,
// down in the target. Textures are the engine textures whose handle is an SDL_Texture.
class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);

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

private:
    SDL_Vertex toTarget(const Vertex& vertex) const;
    void applyClip();
    void drawRepeated(SDL_Texture* texture, const Vertex* vertices, size_t vertexCount,
                      const uint16_t* indices, size_t indexCount);

    SDL_Renderer* renderer_;
    Rect view_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    Color4B clearColor_ = Color4B::BLACK;
    bool presentsFrames_ = false;
    std::vector<Rect> clips_;  // world rectangles, each inside the one before
    bool clippedAway_ = false; // the innermost clip covers no pixel
    std::vector<SDL_Vertex> converted_;
    std::vector<Vertex> pieces_;
};

} // namespace engine
