#pragma once

#include "engine/AlignedQuad.h"

#include <SDL2/SDL_render.h>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture;

// Pictures for SDL's software renderer: a piece of a texture already scaled, turned and
// tinted to the whole pixels a quad covers, so that drawing the quad is a plain copy (the
// blitter's fast path) instead of a scaled, colour-modulated one. A picture is made the
// second time the same piece, size, turn and colour are asked for within a short while (a
// large one: once asked for in several frames), so the one-off sizes and colours of an
// animation cost nothing extra. Pictures not drawn for a while, and the oldest beyond a
// memory budget, are freed. Render targets change under their handle and are never kept.
// Main thread only; one per SDL renderer.
class SdlBlitCache {
public:
    explicit SdlBlitCache(SDL_Renderer* renderer, size_t budgetBytes = 24u << 20);
    ~SdlBlitCache();
    SdlBlitCache(const SdlBlitCache&) = delete;
    SdlBlitCache& operator=(const SdlBlitCache&) = delete;

    // The picture to copy onto the quad's pixels, or null when there is none (yet). Making
    // one switches the renderer's target and back, keeping its clip rectangle.
    SDL_Texture* picture(const Texture& texture, const AlignedQuad& quad);
    // Draws the quad onto `to` of the renderer's target as its picture would, making the
    // picture for this once and keeping nothing: a quad drawn the first time looks exactly
    // as it will once its picture is kept. False when no picture can be made.
    bool drawOnce(const Texture& texture, const AlignedQuad& quad, const SDL_Rect& to);
    // Once per frame: frees what has not been drawn for a while.
    void endFrame();
    // Frees the pictures beyond the new budget but those drawn in this frame; with no
    // budget, every quad is drawn once.
    void setBudget(size_t budgetBytes);
    // Frees the buffers pictures are made in, for a renderer that draws rarely.
    void releaseScratch();

    size_t getPictureCount() const { return pictures_.size(); }
    size_t getBytes() const { return bytes_; }

private:
    struct Key {
        uint64_t serial;
        int sourceX, sourceY, sourceWidth, sourceHeight;
        int width, height;
        uint8_t orientation;
        Color4B color;
        bool linear;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Asked {
        uint64_t lastFrame;
        int frames;
    };
    struct Entry {
        SDL_Texture* picture;
        size_t bytes;
        uint64_t lastUse;
    };

    static Key keyOf(const Texture& texture, const AlignedQuad& quad);
    bool isWorthKeeping(const Key& key, const Texture& texture, const AlignedQuad& quad,
                        size_t bytes);
    SDL_Texture* make(SDL_Texture* source, const AlignedQuad& quad);
    bool stretch(SDL_Texture* source, const AlignedQuad& quad, int width, int height,
                 bool readBack);
    bool ensureScratch(int width, int height);
    bool makeRoom(size_t bytes);
    void dropUnused();

    SDL_Renderer* renderer_;
    size_t budget_;
    size_t bytes_ = 0;
    uint64_t frame_ = 0;
    SDL_Texture* scratch_ = nullptr;
    int scratchWidth_ = 0;
    int scratchHeight_ = 0;
    uint64_t scratchUse_ = 0;
    std::unordered_map<Key, Entry, KeyHash> pictures_;
    std::unordered_map<Key, Asked, KeyHash> asked_;
    std::vector<uint32_t> stretched_;
    std::vector<uint32_t> turned_;
};

} // namespace engine
