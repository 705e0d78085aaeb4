#pragma once

#include "engine/core/Color.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiVersion.h"

namespace engine {

// Something drawn in its object's rectangle: a colour and whether taps stop at it. Only graphics are hit by
// the pointer; the tap then goes to the nearest button or scroll view at or above the graphic. A graphic
// stays a raycast target at colour alpha 0, which is how invisible tap areas are made. One graphic per
// object.
class Graphic : public UiBehaviour {
public:
    UiPart part() const final { return UiPart::Graphic; }

    const Color& color() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool value) {
        m_raycastTarget = value;
        UiVersion::Bump();
    }

private:
    Color m_color{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_raycastTarget = true;
};

}  // namespace engine
