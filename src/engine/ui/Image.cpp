/*
 * Chooses the rectangle and polygon an image is drawn with. The geometry is left to
 * PreserveAspectRect and the free FillPolygon; the methods here decide when it applies and
 * otherwise return the plain rectangle or whole square.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/NameMatch.h"

namespace engine {
namespace {

void WholeSquare(std::vector<glm::vec2>& out) {
    out.assign({{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}});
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
    // NaN is caught first, since std::clamp would pass it through.
    m_fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

Rect Image::DrawRect(const Rect& rect, const glm::vec2& pivot, const glm::vec2& spriteSize) const {
    return m_preserveAspect ? PreserveAspectRect(rect, pivot, spriteSize) : rect;
}

std::vector<glm::vec2> Image::FillPolygon() const {
    std::vector<glm::vec2> out;
    FillPolygon(out);
    return out;
}

void Image::FillPolygon(std::vector<glm::vec2>& out) const {
    // The fill settings are kept but have no effect on other image types.
    if (m_type != ImageType::Filled) {
        WholeSquare(out);
        return;
    }
    // The namespace is needed: inside the class the member of the same name hides the free
    // function.
    engine::FillPolygon(m_fillMethod, m_fillOrigin, m_fillClockwise, m_fillAmount, out);
}

}  // namespace engine
