#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Rect.h"
#include "engine/render/UiDraw.h"

namespace engine {

// The visible part of a filled unit square (0,0 bottom-left .. 1,1 top-right) as a polygon,
// counter-clockwise; empty at fill 0. `amount` is clamped to 0..1. Horizontal: origin 0 left, 1 right;
// vertical: 0 bottom, 1 top; radial 360: 0 bottom, 1 right, 2 top, 3 left, sweeping clockwise unless told
// otherwise (the centre comes first, then the rim).
std::vector<glm::vec2> FillPolygon(FillMethod method, int origin, bool clockwise, float amount);
// The same into `out`, reusing its storage (the renderer calls this every frame).
void FillPolygon(FillMethod method, int origin, bool clockwise, float amount, std::vector<glm::vec2>& out);

// The largest part of `rect` with the sprite's aspect, placed by the rectangle's pivot; all of it when
// either size is empty.
Rect PreserveAspectRect(const Rect& rect, const glm::vec2& pivot, const glm::vec2& spriteSize);

}  // namespace engine
