#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

// What an interface component is to the layout and hit-testing walks, which find each kind on an object
// through its RectTransform instead of searching the object's components.
enum class UiPart { Canvas, Group, Graphic, Button, Scroll, Mask, Grid, Fitter, LayoutElement };

// Base of the interface components. Like their real-engine counterparts they need a RectTransform: one is
// added when the object has none, and the component registers with it when it wakes. Waking, enabling,
// disabling and going away count as interface changes (UiVersion), so hit-test caches notice them.
class UiBehaviour : public Component {
public:
    ~UiBehaviour() override;

    virtual UiPart part() const = 0;
    // The RectTransform this component registered with (nullptr before it woke).
    RectTransform* rectTransform() const { return m_rect; }

    void Awake() final;
    void OnEnable() final;
    void OnDisable() final;

protected:
    // Awake, OnEnable and OnDisable for subclasses.
    virtual void OnAwake() {}
    virtual void OnUiEnable() {}
    virtual void OnUiDisable() {}

private:
    friend class RectTransform;
    RectTransform* m_rect = nullptr;
};

}  // namespace engine
