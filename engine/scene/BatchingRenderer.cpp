/*
 * Collects triangles in one vertex list and one index list, and sends them on when the texture or
 * the clip changes, when the batch is full or when flush is called.
 */
#include "engine/BatchingRenderer.h"

#include <limits>

namespace engine {

void BatchingRenderer::drawTriangles(const Texture* texture, const Vertex* vertices,
                                     size_t vertexCount, const uint16_t* indices,
                                     size_t indexCount) {
    const size_t indexLimit = std::numeric_limits<uint16_t>::max();
    // Indices are 16 bits wide, so a batch holds at most 65,535 vertices: with 65,000 waiting, 600
    // more send the batch first.
    if (texture != texture_ || vertices_.size() + vertexCount > indexLimit) {
        flush();
        texture_ = texture;
    }
    // Too large for any batch; the flush above has already sent what came before, so the drawing
    // order holds.
    if (vertexCount > indexLimit) {
        target_.drawTriangles(texture, vertices, vertexCount, indices, indexCount);
        ++calls_;
        return;
    }
    const auto base = static_cast<uint16_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    // Incoming indices count from the caller's first vertex: with 4 vertices waiting, index 2
    // becomes 6.
    for (size_t i = 0; i < indexCount; ++i) {
        indices_.push_back(static_cast<uint16_t>(base + indices[i]));
    }
}

void BatchingRenderer::pushClip(const Rect& worldRect) {
    flush();
    target_.pushClip(worldRect);
}

void BatchingRenderer::popClip() {
    flush();
    target_.popClip();
}

void BatchingRenderer::flush() {
    if (!indices_.empty()) {
        target_.drawTriangles(texture_, vertices_.data(), vertices_.size(), indices_.data(),
                              indices_.size());
        ++calls_;
    }
    vertices_.clear();
    indices_.clear();
}

} // namespace engine
