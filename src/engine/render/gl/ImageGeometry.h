#pragma once

#include <array>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Rect.h"
#include "engine/render/UiDraw.h"

namespace engine {

// A corner of something drawn in the interface: where it is and where it reads its texture.
struct GeoPoint {
    glm::vec3 pos{0.0f};
    glm::vec2 uv{0.0f};
};

// A convex polygon with room for what clipping a quad by a fill shape and a mask can make (each clip edge
// adds at most one corner), so clipping never touches the heap.
struct ConvexPolygon {
    static constexpr int kCapacity = 16;
    std::array<GeoPoint, kCapacity> points;
    int count = 0;

    void Add(const GeoPoint& p) {
        if (count < kCapacity) points[count++] = p;
    }
    bool empty() const { return count < 3; }
};

// The rectangle as a polygon, counter-clockwise from the lower-left corner; uv0 is the texture position of
// the lower-left corner, uv1 of the upper-right one.
ConvexPolygon QuadPolygon(const Rect& rect, glm::vec2 uv0, glm::vec2 uv1);
// Keeps the part where dot(normal, pos.xy) <= limit, texture positions following.
void ClipHalfPlane(ConvexPolygon& polygon, glm::vec2 normal, float limit);
void ClipToRect(ConvexPolygon& polygon, const Rect& rect);
// Keeps the part inside a convex outline given counter-clockwise.
void ClipToConvex(ConvexPolygon& polygon, const glm::vec2* outline, int count);

// The grid lines of a nine-slice image: x and y of the four columns' and rows' edges in the rectangle, u and
// v of the same edges in the texture. Borders (sprite pixels: left, bottom, right, top; a sprite pixel is a
// canvas unit) that do not fit the rectangle shrink in proportion, as a pill narrower than its two end caps
// still shows both halves.
struct NineSliceGrid {
    std::array<float, 4> x{};
    std::array<float, 4> y{};
    std::array<float, 4> u{};
    std::array<float, 4> v{};
};
NineSliceGrid NineSlice(const Rect& rect, const glm::vec4& border, const glm::vec2& spriteSize, glm::vec2 uv0,
                        glm::vec2 uv1);

// What an Image draws: its rectangle (already fitted to the sprite's aspect when it preserves it), the
// sprite's placement in its texture and the Image's type and fill.
struct ImageShape {
    Rect rect;
    ImageType type = ImageType::Simple;
    glm::vec2 uv0{0.0f, 0.0f};
    glm::vec2 uv1{1.0f, 1.0f};
    glm::vec2 spriteSize{0.0f};
    glm::vec4 border{0.0f};  // sprite pixels: left, bottom, right, top
    // Filled images: the visible part of the unit square (FillPolygon), counter-clockwise.
    const std::vector<glm::vec2>* fill = nullptr;
};

// Appends the polygons that draw the image. Sliced images are nine-sliced; filled images show the part the
// fill leaves, cut from the nine-slice grid when the sprite has borders (so a rounded bar keeps round ends
// while it fills) and from the plain quad otherwise.
void BuildImageGeometry(const ImageShape& shape, std::vector<ConvexPolygon>& out);

}  // namespace engine
