#pragma once

#include <algorithm>

#include <glm/vec2.hpp>

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size (y up).
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    // Edges count as inside, so a tap on the border of a control still reaches it.
    bool Contains(const glm::vec2& p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    static Rect FromMinMax(const glm::vec2& lo, const glm::vec2& hi) { return {lo, hi - lo}; }
    // The overlap of two rectangles; empty (zero size) when they do not meet.
    static Rect Intersect(const Rect& a, const Rect& b) {
        const glm::vec2 lo{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)};
        glm::vec2 hi{std::min(a.max().x, b.max().x), std::min(a.max().y, b.max().y)};
        hi = glm::vec2(std::max(hi.x, lo.x), std::max(hi.y, lo.y));
        return FromMinMax(lo, hi);
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
