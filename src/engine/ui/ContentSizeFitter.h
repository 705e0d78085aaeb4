#pragma once

#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiVersion.h"

namespace engine {

// Sizes its object to what its grid layout needs, per axis, so a scroll view's content grows with its
// items. Without a GridLayoutGroup on the same object it does nothing.
class ContentSizeFitter final : public UiBehaviour {
public:
    UiPart part() const override { return UiPart::Fitter; }

    bool fitWidth() const { return m_fitWidth; }
    bool fitHeight() const { return m_fitHeight; }
    void SetFit(bool width, bool height) {
        m_fitWidth = width;
        m_fitHeight = height;
        UiVersion::Bump();
    }

private:
    bool m_fitWidth = false;
    bool m_fitHeight = true;
};

}  // namespace engine
