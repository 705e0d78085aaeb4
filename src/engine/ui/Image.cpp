#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/NameMatch.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Where a ray from the centre at `angle` (radians, 0 = right, counter-clockwise) leaves the unit square.
glm::vec2 Boundary(float angle) {
    const glm::vec2 dir{std::cos(angle), std::sin(angle)};
    const float t = 0.5f / std::max(std::abs(dir.x), std::abs(dir.y));
    return glm::vec2(0.5f) + dir * t;
}

std::vector<glm::vec2> Box(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

std::vector<glm::vec2> RadialFill(int origin, bool clockwise, float amount) {
    // Origins 0..3 start at the bottom, right, top and left edge's middle.
    static constexpr float kStart[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float sweep = amount * 2.0f * kPi;
    const float dir = clockwise ? -1.0f : 1.0f;
    std::vector<glm::vec2> rim{Boundary(start)};
    // The square's corners lie at 45 degrees plus quarter turns; take those inside the sweep, in order.
    const float firstCorner =
        clockwise ? std::floor((start - 0.25f * kPi) / (0.5f * kPi)) * 0.5f * kPi + 0.25f * kPi
                  : std::ceil((start - 0.25f * kPi) / (0.5f * kPi)) * 0.5f * kPi + 0.25f * kPi;
    for (int i = 0; i < 5; ++i) {
        const float corner = firstCorner + dir * static_cast<float>(i) * 0.5f * kPi;
        const float along = (corner - start) * dir;
        if (along <= 1e-5f) continue;
        if (along >= sweep - 1e-5f) break;
        rim.push_back(Boundary(corner));
    }
    rim.push_back(Boundary(start + dir * sweep));
    if (clockwise) std::reverse(rim.begin(), rim.end());
    std::vector<glm::vec2> polygon{glm::vec2(0.5f)};
    polygon.insert(polygon.end(), rim.begin(), rim.end());
    return polygon;
}

}  // namespace

std::optional<ImageType> ImageTypeFromName(std::string_view name) {
    return ui_names::Lookup<ImageType>(
        name, {{"simple", ImageType::Simple}, {"sliced", ImageType::Sliced}, {"filled", ImageType::Filled}});
}

std::optional<FillMethod> FillMethodFromName(std::string_view name) {
    return ui_names::Lookup<FillMethod>(name, {{"horizontal", FillMethod::Horizontal},
                                               {"vertical", FillMethod::Vertical},
                                               {"radial360", FillMethod::Radial360}});
}

void Image::SetFillAmount(float amount) {
    m_fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

Rect Image::DrawRect(const Rect& rect, const glm::vec2& pivot, const glm::vec2& spriteSize) const {
    if (!m_preserveAspect || spriteSize.x <= 0.0f || spriteSize.y <= 0.0f || rect.size.x <= 0.0f ||
        rect.size.y <= 0.0f)
        return rect;
    const float spriteAspect = spriteSize.x / spriteSize.y;
    Rect out = rect;
    if (rect.size.x / rect.size.y > spriteAspect) {
        out.size.x = rect.size.y * spriteAspect;
        out.min.x += (rect.size.x - out.size.x) * pivot.x;
    } else {
        out.size.y = rect.size.x / spriteAspect;
        out.min.y += (rect.size.y - out.size.y) * pivot.y;
    }
    return out;
}

std::vector<glm::vec2> Image::FillPolygon() const {
    if (m_type != ImageType::Filled) return Box(0.0f, 0.0f, 1.0f, 1.0f);
    return engine::FillPolygon(m_fillMethod, m_fillOrigin, m_fillClockwise, m_fillAmount);
}

std::vector<glm::vec2> FillPolygon(FillMethod method, int origin, bool clockwise, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return {};
    switch (method) {
        case FillMethod::Horizontal:
            return origin == 1 ? Box(1.0f - amount, 0.0f, 1.0f, 1.0f) : Box(0.0f, 0.0f, amount, 1.0f);
        case FillMethod::Vertical:
            return origin == 1 ? Box(0.0f, 1.0f - amount, 1.0f, 1.0f) : Box(0.0f, 0.0f, 1.0f, amount);
        case FillMethod::Radial360:
            if (amount >= 1.0f) return Box(0.0f, 0.0f, 1.0f, 1.0f);
            return RadialFill(origin, clockwise, amount);
    }
    return {};
}

}  // namespace engine
