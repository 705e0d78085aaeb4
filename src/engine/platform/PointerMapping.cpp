/*
 * Converts window positions to design pixels by way of a fraction of the window and the letterbox.
 */
#include "engine/platform/PointerMapping.h"

#include <glm/common.hpp>

namespace engine {

// Sizes of at least 1 keep the division in FromWindowPoint away from zero.
PointerMapping::PointerMapping(glm::ivec2 windowPoints, glm::ivec2 drawablePixels, glm::ivec2 designPixels)
    : m_windowPoints(glm::max(windowPoints, glm::ivec2(1))),
      m_drawablePixels(glm::max(drawablePixels, glm::ivec2(1))),
      m_letterbox(Letterbox::Fit(designPixels.x, designPixels.y, drawablePixels.x, drawablePixels.y)) {}

glm::vec2 PointerMapping::FromWindowPoint(glm::vec2 point) const {
    return FromWindowFraction(point / m_windowPoints);
}

// With a drawable of 720 x 1280, the fraction (0.25, 0.25) becomes pixel (180, 960) before the
// letterbox.
glm::vec2 PointerMapping::FromWindowFraction(glm::vec2 fraction) const {
    // Into drawable pixels with y up, then through the letterbox into design pixels.
    const glm::vec2 pixel{fraction.x * m_drawablePixels.x, (1.0f - fraction.y) * m_drawablePixels.y};
    return m_letterbox.DrawableToDesign(pixel);
}

}  // namespace engine
