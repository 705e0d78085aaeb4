#pragma once

#include <glm/vec2.hpp>

#include "engine/render/gl/Letterbox.h"

namespace engine {

// Turns pointer positions of the window system into design pixels (origin bottom-left, y up). The window
// system reports in points (origin top-left, y down); with HiDPI the drawable has more pixels than the
// window has points. The picture sits in the drawable where the renderer's letterbox puts it, so a tap
// lands on what it was drawn over; positions over the bars map outside 0..design size and hit nothing.
class PointerMapping {
public:
    PointerMapping() = default;
    PointerMapping(glm::ivec2 windowPoints, glm::ivec2 drawablePixels, glm::ivec2 designPixels);

    // A position in window points.
    glm::vec2 FromWindowPoint(glm::vec2 point) const;
    // A position as a fraction of the window (0..1 from the top-left), as touch screens report.
    glm::vec2 FromWindowFraction(glm::vec2 fraction) const;

    const Letterbox& letterbox() const { return m_letterbox; }

private:
    glm::vec2 m_windowPoints{720.0f, 1280.0f};
    glm::vec2 m_drawablePixels{720.0f, 1280.0f};
    Letterbox m_letterbox = Letterbox::Fit(720, 1280, 720, 1280);
};

}  // namespace engine
