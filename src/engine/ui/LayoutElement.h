#pragma once

#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiVersion.h"

namespace engine {

// Per-child layout settings: a child that ignores layout is left where it is by layout groups.
class LayoutElement final : public UiBehaviour {
public:
    UiPart part() const override { return UiPart::LayoutElement; }

    bool ignoreLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool value) {
        m_ignoreLayout = value;
        UiVersion::Bump();
    }

private:
    bool m_ignoreLayout = false;
};

}  // namespace engine
