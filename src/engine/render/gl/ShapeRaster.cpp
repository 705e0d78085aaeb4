/*
 * Rasterises shapes on the CPU by measuring, for each pixel centre, the signed distance to the
 * shape's edge and turning that into alpha. Distances are in bitmap pixels, negative inside, with
 * y growing downwards and the origin at the bitmap's centre. RasterizeShape picks the distance
 * function by shape and computes the colour separately, so coverage touches alpha alone. SoftDot
 * uses a radial falloff instead of an edge.
 */
#include "engine/render/gl/ShapeRaster.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Clamps before scaling so out-of-range colours cannot wrap; 0.5 becomes 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Signed distance to a rounded rectangle centred at the origin (negative inside).
float RoundedRectDistance(glm::vec2 p, glm::vec2 half, float radius) {
    // A radius above half the shorter side is cut to it, which gives a pill shape.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    const glm::vec2 q = glm::abs(p) - half + radius;
    // The first term measures outside the inner corner box, the second inside it. For half extents
    // (10, 5), radius 2 and p = (9, 0), q is (1, -3) and the result 1 + 0 - 2 = -1: one pixel
    // inside the right edge.
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Signed distance to an ellipse filling the half extents; exact for circles, close enough near the rim of
// an ellipse for a one-pixel edge.
float EllipseDistance(glm::vec2 p, glm::vec2 half) {
    const float k = glm::length(p / half);
    // At the centre the gradient is zero and the division below would fail.
    if (k == 0.0f) return -std::min(half.x, half.y);
    const glm::vec2 grad = p / (half * half);
    // Dividing by the gradient turns the ratio k into pixels: for a circle of radius 10 and p =
    // (8, 0), k is 0.8 and the gradient 0.08, giving -2.
    return (k - 1.0f) * k / glm::length(grad);
}

std::vector<glm::vec2> StarOutline(glm::vec2 half, int points, float innerRatio) {
    points = std::max(2, points);
    // The shorter side sets the size, so a star is not stretched in an oblong bitmap.
    const float outer = std::min(half.x, half.y);
    const float inner = outer * std::clamp(innerRatio, 0.05f, 1.0f);
    std::vector<glm::vec2> outline;
    for (int i = 0; i < points * 2; ++i) {
        // The first point straight up; images are stored top row first, so up is -y here.
        const float angle = kPi * 0.5f + static_cast<float>(i) * kPi / static_cast<float>(points);
        // Even vertices are tips and odd ones notches; five points give ten vertices, 36 degrees
        // apart.
        const float r = i % 2 == 0 ? outer : inner;
        outline.push_back({std::cos(angle) * r, -std::sin(angle) * r});
    }
    return outline;
}

float PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& polygon) {
    float best = 1e30f;
    bool inside = false;
    // Starting j at the last vertex includes the edge that closes the outline.
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const glm::vec2 a = polygon[j];
        const glm::vec2 b = polygon[i];
        const glm::vec2 e = b - a;
        // Clamping keeps the nearest point on the segment. Neighbouring vertices must differ, or
        // the edge length divided by here is zero.
        const float t = std::clamp(glm::dot(p - a, e) / glm::dot(e, e), 0.0f, 1.0f);
        best = std::min(best, glm::length(p - (a + e * t)));
        // Even-odd test with a ray towards +x. The strict comparison on both ends counts a shared
        // vertex once and skips level edges, so the division by b.y - a.y is never by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * e.x) inside = !inside;
    }
    return inside ? -best : best;
}

}  // namespace

Bitmap RasterizeShape(const Sprite& sprite, int width, int height, float scale) {
    Bitmap out(std::max(1, width), std::max(1, height));
    const glm::vec2 half{out.width * 0.5f, out.height * 0.5f};
    const float radius = sprite.radius * scale;
    // Built once before the pixel loop, as it is the same for every pixel.
    const std::vector<glm::vec2> star = sprite.shape == SpriteShape::Star
                                            ? StarOutline(half, sprite.points, sprite.innerRatio)
                                            : std::vector<glm::vec2>{};
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // Samples pixel centres: a width of 4 gives x from -1.5 to 1.5.
            const glm::vec2 p{x + 0.5f - half.x, y + 0.5f - half.y};
            float distance = 0.0f;
            Color c = sprite.color;
            switch (sprite.shape) {
                case SpriteShape::RoundedRect:
                    distance = RoundedRectDistance(p, half, radius);
                    break;
                case SpriteShape::Circle:
                    distance = EllipseDistance(p, half);
                    break;
                case SpriteShape::Star:
                    distance = PolygonDistance(p, star);
                    break;
                case SpriteShape::Gradient: {
                    // Without a radius the whole bitmap is covered, and -1 is far enough inside
                    // for full alpha.
                    distance = radius > 0.0f ? RoundedRectDistance(p, half, radius) : -1.0f;
                    // Bottom to top (rows run top down) or left to right.
                    const float t = sprite.vertical ? 1.0f - (y + 0.5f) / out.height : (x + 0.5f) / out.width;
                    // With four rows, vertical t runs from 0.875 in the top row to 0.125 in the
                    // bottom one, so endColor is at the top.
                    const Color& a = sprite.color;
                    const Color& b = sprite.endColor;
                    c = {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                         a.a + (b.a - a.a) * t};
                    break;
                }
            }
            // Half a pixel inside gives 1, on the edge 0.5, half a pixel outside 0.
            const float coverage = std::clamp(0.5f - distance, 0.0f, 1.0f);
            std::uint8_t* q = out.At(x, y);
            q[0] = ToByte(c.r);
            q[1] = ToByte(c.g);
            q[2] = ToByte(c.b);
            q[3] = ToByte(c.a * coverage);
        }
    }
    return out;
}

Bitmap SoftDot(int size) {
    Bitmap out(std::max(1, size), std::max(1, size));
    const float half = out.width * 0.5f;
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // Scaled so the rim is 1; corners exceed that and clamp to transparent. A size of 1
            // gives a single opaque pixel.
            const float d = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
            // Smooth falloff: full in the middle third, gone at the rim.
            const float t = std::clamp((1.0f - d) / 0.65f, 0.0f, 1.0f);
            std::uint8_t* q = out.At(x, y);
            // White even where transparent, so filtering brings in no dark fringe.
            q[0] = q[1] = q[2] = 255;
            // The smoothstep curve flattens at both ends, which hides where the fade begins and
            // stops; t = 0.5 gives 0.5.
            q[3] = ToByte(t * t * (3.0f - 2.0f * t));
        }
    }
    return out;
}

}  // namespace engine
