/*
 * Folds the data of each draw call and clip change into one running hash. The order of calls
 * counts, and the hash never restarts, so each frame needs a fresh object.
 */
#include "engine/FrameFingerprint.h"

#include "engine/Texture.h"

namespace engine {

void FrameFingerprint::mix(const void* bytes, size_t count) {
    const auto* byte = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < count; ++i) {
        hash_ = (hash_ ^ byte[i]) * 1099511628211ull;
    }
}

void FrameFingerprint::drawTriangles(const Texture* texture, const Vertex* vertices,
                                     size_t vertexCount, const uint16_t* indices,
                                     size_t indexCount) {
    const uint64_t serial = texture != nullptr ? texture->getSerial() : 0;
    // Filter and repeat change the pixels even when texture and vertices stay the same. Linear
    // adds 1 and repeat adds 2, so both give 3.
    const uint8_t flags = texture != nullptr
                              ? static_cast<uint8_t>((texture->isLinearFilter() ? 1 : 0) |
                                                     (texture->isRepeat() ? 2 : 0))
                              : 0;
    mix(&serial, sizeof serial);
    mix(&flags, sizeof flags);
    for (size_t i = 0; i < vertexCount; ++i) {
        const Vertex& vertex = vertices[i];
        // Fields are copied into plain arrays so that padding inside Vertex, whose bytes are
        // unspecified, cannot make equal frames hash differently.
        const float place[4] = {vertex.x, vertex.y, vertex.u, vertex.v};
        const uint8_t color[4] = {vertex.color.r, vertex.color.g, vertex.color.b, vertex.color.a};
        mix(place, sizeof place);
        mix(color, sizeof color);
    }
    mix(indices, indexCount * sizeof(uint16_t));
}

void FrameFingerprint::pushClip(const Rect& worldRect) {
    const float rect[4] = {worldRect.origin.x, worldRect.origin.y, worldRect.size.width,
                           worldRect.size.height};
    // The bracket marks where a clip opens; popClip has no data of its own and would otherwise
    // leave no trace.
    mix("[", 1);
    mix(rect, sizeof rect);
}

void FrameFingerprint::popClip() {
    mix("]", 1);
}

} // namespace engine
