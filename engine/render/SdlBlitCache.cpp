/*
 * Speeds up drawing textured quads by keeping pieces of textures already scaled, tinted and
 * turned, so that a later draw is a plain copy. picture() returns a kept texture or, once a piece
 * has been asked for often enough and fits the budget, makes one; drawOnce() draws a piece without
 * keeping the result. Both rely on stretch(), which renders into one shared scratch target. Ages
 * are measured with frame_, which endFrame() advances, so entries only grow old and get swept if
 * it is called after each frame.
 */
#include "engine/SdlBlitCache.h"

#include "engine/Texture.h"

#include <SDL2/SDL.h>
#include <algorithm>

namespace engine {

namespace {

// A picture not drawn for this many frames goes, and so does a piece asked for only once.
constexpr uint64_t UNUSED_FRAMES = 30;
// Sweeps run on multiples of this, so a picture can outlive UNUSED_FRAMES a little: last used in
// frame 5, it is old enough from frame 36 on, and the sweep at frame 40 takes it.
constexpr uint64_t SWEEP_FRAMES = 10;
constexpr int LARGEST_SIDE = 4096;
// A picture of this size or more is kept only once asked for in this many frames: a large
// piece fading in or out would leave one picture per step.
constexpr size_t LARGE_BYTES = 1u << 20;
constexpr int LARGE_ASKS = 8;

// Each flag has its own bit, so the eight orientations give distinct values from 0 to 7, with 0
// for upright; swapped and reversed in v is 5.
uint8_t orientationBits(const QuadOrientation& orientation) {
    return static_cast<uint8_t>((orientation.swapsAxes ? 1 : 0) | (orientation.reversesU ? 2 : 0) |
                                (orientation.reversesV ? 4 : 0));
}

// Keeps the renderer's target and clip rectangle across a detour to another target.
class TargetDetour {
public:
    TargetDetour(SDL_Renderer* renderer, SDL_Texture* detour)
        : renderer_(renderer), previous_(SDL_GetRenderTarget(renderer)),
          clipped_(SDL_RenderIsClipEnabled(renderer) == SDL_TRUE) {
        SDL_RenderGetClipRect(renderer_, &clip_);
        switched_ = SDL_SetRenderTarget(renderer_, detour) == 0;
    }
    ~TargetDetour() {
        // The target goes back first, because switching targets changes the clip state and would
        // undo a rectangle set earlier. A null rectangle turns clipping off, as it was when
        // clipped_ is false.
        SDL_SetRenderTarget(renderer_, previous_);
        SDL_RenderSetClipRect(renderer_, clipped_ ? &clip_ : nullptr);
    }
    TargetDetour(const TargetDetour&) = delete;
    TargetDetour& operator=(const TargetDetour&) = delete;
    bool isSwitched() const { return switched_; }

private:
    SDL_Renderer* renderer_;
    SDL_Texture* previous_;
    bool clipped_;
    SDL_Rect clip_{};
    bool switched_ = false;
};

// Sets a texture's blending and colour for a copy, and puts the old ones back.
class TextureStateSwitch {
public:
    TextureStateSwitch(SDL_Texture* texture, Color4B color) : texture_(texture) {
        SDL_GetTextureBlendMode(texture_, &blend_);
        SDL_GetTextureColorMod(texture_, &red_, &green_, &blue_);
        SDL_GetTextureAlphaMod(texture_, &alpha_);
        // Without blending, the copy replaces what the scratch target still holds from an earlier
        // piece, alpha included; nothing here clears that target.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture_, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture_, color.a);
    }
    ~TextureStateSwitch() {
        SDL_SetTextureBlendMode(texture_, blend_);
        SDL_SetTextureColorMod(texture_, red_, green_, blue_);
        SDL_SetTextureAlphaMod(texture_, alpha_);
    }
    TextureStateSwitch(const TextureStateSwitch&) = delete;
    TextureStateSwitch& operator=(const TextureStateSwitch&) = delete;

private:
    SDL_Texture* texture_;
    SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
    Uint8 red_ = 255, green_ = 255, blue_ = 255, alpha_ = 255;
};

bool isOpaque(const std::vector<uint32_t>& pixels) {
    uint32_t alphas = 0xff000000u;
    for (const uint32_t pixel : pixels) {
        alphas &= pixel;
    }
    return alphas == 0xff000000u;
}

bool isUpright(const QuadOrientation& orientation) {
    return !orientation.swapsAxes && !orientation.reversesU && !orientation.reversesV;
}

// Lays the stretched piece (texture axes upright) onto the quad's pixels in its orientation;
// true when every pixel is opaque.
bool turn(const std::vector<uint32_t>& stretched, const AlignedQuad& quad,
          std::vector<uint32_t>& turned) {
    const int width = quad.width;
    const int height = quad.height;
    const QuadOrientation& orientation = quad.orientation;
    // With swapped axes the texture's u runs down the quad, so a row of the stretched piece is as
    // long as the quad is high. For a quad 2 wide and 3 high, the pixel at x 1, y 2 reads u 2, v
    // 1, which is index 1 * 3 + 2 = 5; with reversesU, u becomes 0 and the index 3.
    const int stretchedWidth = orientation.swapsAxes ? height : width;
    turned.resize(static_cast<size_t>(width) * height);
    uint32_t alphas = 0xff000000u;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int alongX = orientation.swapsAxes ? (orientation.reversesV ? width - 1 - x : x)
                                                     : (orientation.reversesU ? width - 1 - x : x);
            const int alongY = orientation.swapsAxes ? (orientation.reversesU ? height - 1 - y : y)
                                                     : (orientation.reversesV ? height - 1 - y : y);
            const int u = orientation.swapsAxes ? alongY : alongX;
            const int v = orientation.swapsAxes ? alongX : alongY;
            const uint32_t pixel = stretched[static_cast<size_t>(v) * stretchedWidth + u];
            alphas &= pixel;
            turned[static_cast<size_t>(y) * width + x] = pixel;
        }
    }
    return alphas == 0xff000000u;
}

} // namespace

size_t SdlBlitCache::KeyHash::operator()(const Key& key) const {
    size_t hash = std::hash<uint64_t>{}(key.serial);
    const auto mix = [&hash](uint64_t value) {
        hash ^= std::hash<uint64_t>{}(value) + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    };
    // Going through uint32_t first keeps a negative number from filling the upper half with ones;
    // x 1 and y 2 pack to 0x100000002.
    mix((static_cast<uint64_t>(static_cast<uint32_t>(key.sourceX)) << 32) |
        static_cast<uint32_t>(key.sourceY));
    mix((static_cast<uint64_t>(static_cast<uint32_t>(key.sourceWidth)) << 32) |
        static_cast<uint32_t>(key.sourceHeight));
    mix((static_cast<uint64_t>(static_cast<uint32_t>(key.width)) << 32) |
        static_cast<uint32_t>(key.height));
    mix((static_cast<uint64_t>(key.color.r) << 24) | (key.color.g << 16) | (key.color.b << 8) |
        key.color.a | (static_cast<uint64_t>(key.orientation) << 32) |
        (static_cast<uint64_t>(key.linear) << 40));
    return hash;
}

SdlBlitCache::SdlBlitCache(SDL_Renderer* renderer, size_t budgetBytes)
    : renderer_(renderer), budget_(budgetBytes) {}

SdlBlitCache::~SdlBlitCache() {
    // SDL_DestroyRenderer frees the renderer's textures itself, so the cache has to be destroyed
    // while the renderer is still alive.
    for (auto& [key, entry] : pictures_) {
        SDL_DestroyTexture(entry.picture);
    }
    if (scratch_ != nullptr) {
        SDL_DestroyTexture(scratch_);
    }
}

// The key covers the source piece, size, turn, tint and filter, but not the place on screen, so a
// piece that only moves keeps its picture.
SdlBlitCache::Key SdlBlitCache::keyOf(const Texture& texture, const AlignedQuad& quad) {
    return {texture.getSerial(), quad.sourceX,
            quad.sourceY,        quad.sourceWidth,
            quad.sourceHeight,   quad.width,
            quad.height,         orientationBits(quad.orientation),
            quad.color,          texture.isLinearFilter()};
}

// The cache keeps ownership of the result and may free it in a later frame, so it must be asked
// for again each frame rather than stored. Null means no kept picture is available, which is the
// normal answer to a first request.
SDL_Texture* SdlBlitCache::picture(const Texture& texture, const AlignedQuad& quad) {
    auto* source = static_cast<SDL_Texture*>(texture.getHandle());
    const Key key = keyOf(texture, quad);
    if (const auto found = pictures_.find(key); found != pictures_.end()) {
        found->second.lastUse = frame_;
        return found->second.picture;
    }
    const size_t bytes = static_cast<size_t>(quad.width) * quad.height * sizeof(uint32_t);
    // The order matters: the ask is counted first, and other pictures are evicted only for a piece
    // that has passed that test.
    if (source == nullptr || !isWorthKeeping(key, texture, quad, bytes) || !makeRoom(bytes)) {
        return nullptr;
    }
    SDL_Texture* made = make(source, quad);
    if (made == nullptr) {
        return nullptr;
    }
    asked_.erase(key);
    pictures_.emplace(key, Entry{made, bytes, frame_});
    bytes_ += bytes;
    return made;
}

bool SdlBlitCache::drawOnce(const Texture& texture, const AlignedQuad& quad, const SDL_Rect& to) {
    auto* source = static_cast<SDL_Texture*>(texture.getHandle());
    if (source == nullptr || quad.width > LARGEST_SIDE || quad.height > LARGEST_SIDE) {
        return false;
    }
    if (isUpright(quad.orientation)) {
        // The stretched piece in the scratch target is the picture: copied from there, with
        // nothing read back. Blending an opaque pixel copies it.
        if (!stretch(source, quad, quad.width, quad.height, false)) {
            return false;
        }
        SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
        // The scratch target may be larger than this piece, so only its top-left part is copied.
        const SDL_Rect from{0, 0, quad.width, quad.height};
        return SDL_RenderCopy(renderer_, scratch_, &from, &to) == 0;
    }
    SDL_Texture* made = make(source, quad);
    if (made == nullptr) {
        return false;
    }
    const bool drawn = SDL_RenderCopy(renderer_, made, nullptr, &to) == 0;
    SDL_DestroyTexture(made);
    return drawn;
}

bool SdlBlitCache::isWorthKeeping(const Key& key, const Texture& texture, const AlignedQuad& quad,
                                  size_t bytes) {
    int access = 0;
    if (SDL_QueryTexture(static_cast<SDL_Texture*>(texture.getHandle()), nullptr, &access, nullptr,
                         nullptr) != 0 ||
        access == SDL_TEXTUREACCESS_TARGET || quad.width > LARGEST_SIDE ||
        quad.height > LARGEST_SIDE) {
        return false;
    }
    const auto [found, first] = asked_.try_emplace(key, Asked{frame_, 1});
    Asked& asked = found->second;
    if (first) {
        return false;
    }
    // Repeated asks within one frame count once. A small piece passes on its second ask, even in
    // the same frame; one of 1 MiB or more, such as 512x512, passes in the eighth different frame
    // that asks for it.
    if (asked.lastFrame != frame_) {
        asked.lastFrame = frame_;
        ++asked.frames;
    }
    return bytes < LARGE_BYTES || asked.frames >= LARGE_ASKS;
}

SDL_Texture* SdlBlitCache::make(SDL_Texture* source, const AlignedQuad& quad) {
    const bool swaps = quad.orientation.swapsAxes;
    const int width = swaps ? quad.height : quad.width;
    const int height = swaps ? quad.width : quad.height;
    if (!stretch(source, quad, width, height, true)) {
        return nullptr;
    }
    // An upright piece needs no second copy.
    const bool upright = isUpright(quad.orientation);
    const bool opaque = upright ? isOpaque(stretched_) : turn(stretched_, quad, turned_);
    const std::vector<uint32_t>& pixels = upright ? stretched_ : turned_;
    SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STATIC, quad.width, quad.height);
    if (made == nullptr) {
        return nullptr;
    }
    if (SDL_UpdateTexture(made, nullptr, pixels.data(), quad.width * 4) != 0) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    // Copying an opaque picture over the target is what blending it would give.
    SDL_SetTextureBlendMode(made, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return made;
}

// The piece scaled to width x height and tinted by SDL itself (its filtering and rounding)
// into the scratch target's top-left corner with the texture's axes upright; read back into
// `stretched_` when asked.
bool SdlBlitCache::stretch(SDL_Texture* source, const AlignedQuad& quad, int width, int height,
                           bool readBack) {
    // This may replace scratch_, so it has to happen before the detour points the renderer at it.
    if (!ensureScratch(width, height)) {
        return false;
    }
    const SDL_Rect from{quad.sourceX, quad.sourceY, quad.sourceWidth, quad.sourceHeight};
    const SDL_Rect to{0, 0, width, height};
    TargetDetour detour(renderer_, scratch_);
    if (!detour.isSwitched()) {
        return false;
    }
    // Destroyed before the detour, so the source's state returns first and then the target. Both
    // last until the function returns, which is why the read below still sees the scratch target.
    TextureStateSwitch state(source, quad.color);
    if (SDL_RenderCopy(renderer_, source, &from, &to) != 0) {
        return false;
    }
    if (!readBack) {
        return true;
    }
    stretched_.resize(static_cast<size_t>(width) * height);
    return SDL_RenderReadPixels(renderer_, &to, SDL_PIXELFORMAT_ARGB8888, stretched_.data(),
                                width * 4) == 0;
}

bool SdlBlitCache::ensureScratch(int width, int height) {
    scratchUse_ = frame_;
    if (scratch_ != nullptr && width <= scratchWidth_ && height <= scratchHeight_) {
        return true;
    }
    // Each side grows on its own and neither shrinks here: 300x100 followed by 100x200 gives
    // 300x200. The old target is destroyed only after the new one exists, so a failure leaves it
    // usable.
    const int wider = std::max(width, scratchWidth_);
    const int higher = std::max(height, scratchHeight_);
    SDL_Texture* grown = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, wider, higher);
    if (grown == nullptr) {
        return false;
    }
    if (scratch_ != nullptr) {
        SDL_DestroyTexture(scratch_);
    }
    scratch_ = grown;
    scratchWidth_ = wider;
    scratchHeight_ = higher;
    return true;
}

// Frees the least recently drawn pictures until `bytes` more fit, sparing those drawn in
// this frame; false when they cannot fit.
bool SdlBlitCache::makeRoom(size_t bytes) {
    // Each pass frees one picture or gives up, so the loop ends. With a budget of 100, 90 held and
    // 30 wanted, freeing one of 40 brings the sum to 80 and stops. Pictures of this frame are
    // spared because picture() has already handed them out.
    while (bytes_ + bytes > budget_) {
        auto oldest = pictures_.end();
        for (auto it = pictures_.begin(); it != pictures_.end(); ++it) {
            if (it->second.lastUse != frame_ &&
                (oldest == pictures_.end() || it->second.lastUse < oldest->second.lastUse)) {
                oldest = it;
            }
        }
        if (oldest == pictures_.end()) {
            return false;
        }
        bytes_ -= oldest->second.bytes;
        SDL_DestroyTexture(oldest->second.picture);
        pictures_.erase(oldest);
    }
    return true;
}

void SdlBlitCache::endFrame() {
    ++frame_;
    if (frame_ % SWEEP_FRAMES == 0) {
        dropUnused();
    }
}

void SdlBlitCache::dropUnused() {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        // Adding to lastUse rather than subtracting from frame_ avoids unsigned wrap-around in the
        // first 30 frames. The comparison is strict: last used in frame 10, a picture survives the
        // sweep at 40 and goes at 50.
        if (it->second.lastUse + UNUSED_FRAMES < frame_) {
            bytes_ -= it->second.bytes;
            SDL_DestroyTexture(it->second.picture);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(asked_, [this](const auto& asked) {
        return asked.second.lastFrame + UNUSED_FRAMES < frame_;
    });
    if (scratchUse_ + UNUSED_FRAMES < frame_) {
        // Made pictures are rare at rest: the buffers for making them need not stay.
        releaseScratch();
    }
}

void SdlBlitCache::releaseScratch() {
    if (scratch_ != nullptr) {
        SDL_DestroyTexture(scratch_);
    }
    scratch_ = nullptr;
    scratchWidth_ = scratchHeight_ = 0;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<uint32_t>().swap(stretched_);
    std::vector<uint32_t>().swap(turned_);
}

void SdlBlitCache::setBudget(size_t budgetBytes) {
    budget_ = budgetBytes;
    // Applies a smaller budget at once. Pictures drawn in this frame stay, so the total can remain
    // above it for the time being.
    makeRoom(0);
}

} // namespace engine
