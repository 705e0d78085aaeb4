#pragma once

#include "engine/ui/UiBehaviour.h"

namespace engine {

// Clips everything below its object to the object's rectangle, for drawing and for hit-testing: a point
// outside the rectangle reaches nothing below it.
class MaskBase : public UiBehaviour {
public:
    UiPart part() const final { return UiPart::Mask; }
};

// A mask that also decides whether its object's own graphic is drawn (it stays a raycast target either way).
class Mask final : public MaskBase {
public:
    bool showMaskGraphic() const { return m_showMaskGraphic; }
    void SetShowMaskGraphic(bool value) { m_showMaskGraphic = value; }

private:
    bool m_showMaskGraphic = true;
};

// A rectangular clip without a graphic of its own.
class RectMask2D final : public MaskBase {};

}  // namespace engine
