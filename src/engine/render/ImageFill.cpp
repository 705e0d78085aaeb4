/*
 * Computes the visible polygon of a partly filled image in unit-square coordinates, and fits a
 * rectangle to a sprite's aspect. FillPolygon clamps the amount, then hands straight fills to Box
 * and partial radial ones to RadialFill, which walks the square's rim with Boundary.
 */
#include "engine/render/ImageFill.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Where a ray from the centre at `angle` (radians, 0 = right, counter-clockwise) leaves the unit square.
glm::vec2 Boundary(float angle) {
    const glm::vec2 dir{std::cos(angle), std::sin(angle)};
    // The larger component reaches the edge first, 0.5 from the centre. At 45 degrees both are
    // about 0.707, so t is about 0.707 and the result is the corner (1, 1). The divisor cannot be
    // zero, as a unit vector has no two zero components.
    const float t = 0.5f / std::max(std::abs(dir.x), std::abs(dir.y));
    return glm::vec2(0.5f) + dir * t;
}

void Box(float x0, float y0, float x1, float y1, std::vector<glm::vec2>& out) {
    out.assign({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

// Expects an amount strictly between 0 and 1. For origin 0, clockwise, amount 0.25, the sweep runs
// from -90 to -180 degrees and passes the corner at -135, giving the rim (0.5, 0), (0, 0), (0,
// 0.5) before it is reversed.
void RadialFill(int origin, bool clockwise, float amount, std::vector<glm::vec2>& out) {
    // Origins 0..3 start at the bottom, right, top and left edge's middle.
    static constexpr float kStart[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float sweep = amount * 2.0f * kPi;
    const float dir = clockwise ? -1.0f : 1.0f;
    out.assign({glm::vec2(0.5f), Boundary(start)});
    // The square's corners lie at 45 degrees plus quarter turns; take those inside the sweep, in order.
    const float firstCorner =
        clockwise ? std::floor((start - 0.25f * kPi) / (0.5f * kPi)) * 0.5f * kPi + 0.25f * kPi
                  : std::ceil((start - 0.25f * kPi) / (0.5f * kPi)) * 0.5f * kPi + 0.25f * kPi;
    for (int i = 0; i < 5; ++i) {
        const float corner = firstCorner + dir * static_cast<float>(i) * 0.5f * kPi;
        const float along = (corner - start) * dir;
        if (along <= 1e-5f) continue;
        // The margin keeps a corner from being added twice: at amount 0.125 the sweep ends on the
        // first corner, which the closing push_back adds.
        if (along >= sweep - 1e-5f) break;
        out.push_back(Boundary(corner));
    }
    out.push_back(Boundary(start + dir * sweep));
    // The centre stays first; the rim runs counter-clockwise.
    if (clockwise) std::reverse(out.begin() + 1, out.end());
}

}  // namespace

std::vector<glm::vec2> FillPolygon(FillMethod method, int origin, bool clockwise, float amount) {
    std::vector<glm::vec2> out;
    FillPolygon(method, origin, clockwise, amount, out);
    return out;
}

void FillPolygon(FillMethod method, int origin, bool clockwise, float amount, std::vector<glm::vec2>& out) {
    out.clear();
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    switch (method) {
        case FillMethod::Horizontal:
            return origin == 1 ? Box(1.0f - amount, 0.0f, 1.0f, 1.0f, out)
                               : Box(0.0f, 0.0f, amount, 1.0f, out);
        case FillMethod::Vertical:
            return origin == 1 ? Box(0.0f, 1.0f - amount, 1.0f, 1.0f, out)
                               : Box(0.0f, 0.0f, 1.0f, amount, out);
        case FillMethod::Radial360:
            // A full turn would start and end at the same rim point, so the plain square is used
            // instead.
            if (amount >= 1.0f) return Box(0.0f, 0.0f, 1.0f, 1.0f, out);
            return RadialFill(origin, clockwise, amount, out);
    }
}

Rect PreserveAspectRect(const Rect& rect, const glm::vec2& pivot, const glm::vec2& spriteSize) {
    if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f || rect.size.x <= 0.0f || rect.size.y <= 0.0f)
        return rect;
    const float spriteAspect = spriteSize.x / spriteSize.y;
    Rect out = rect;
    // A 200x100 rectangle with a square sprite is too wide: the width becomes 100 and the spare
    // 100 is split by the pivot, so 0.5 moves the left edge by 50.
    if (rect.size.x / rect.size.y > spriteAspect) {
        out.size.x = rect.size.y * spriteAspect;
        out.min.x += (rect.size.x - out.size.x) * pivot.x;
    } else {
        out.size.y = rect.size.x / spriteAspect;
        out.min.y += (rect.size.y - out.size.y) * pivot.y;
    }
    return out;
}

}  // namespace engine
