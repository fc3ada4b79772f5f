#pragma once

#include "engine/Renderer.h"

#include <vector>

namespace engine {

// A texture that repeats is drawn by cutting each triangle along the whole-number lines
// of its texture coordinates and moving every piece's coordinates back into 0..1, since
// SDL's renderer clamps. Appends the pieces as plain triangle lists (three vertices each).
// A triangle spanning more than `maxCells` repeats is passed through uncut; one with
// coordinates that are not finite is dropped.
void appendRepeatedTriangle(const Vertex& first, const Vertex& second, const Vertex& third,
                            std::vector<Vertex>& out, int maxCells = 4096);

// The same for a whole quad (corners in QUAD_INDICES order) that is a parallelogram in
// position, texture coordinates and colour with its texture edges along the texture's
// axes, as sprites are: one quad of four corners per copy, in the corners' order, so each
// copy stays a quad. False, appending nothing, for any other quad; a quad spanning more
// than `maxCells` repeats is appended uncut.
bool appendRepeatedQuad(const Vertex corners[4], std::vector<Vertex>& out, int maxCells = 4096);

} // namespace engine
