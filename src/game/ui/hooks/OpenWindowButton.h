#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class FieldReader;
}  // namespace engine

// A button that opens one window by name (template field "window"): the main screen's calendar and gear.
class OpenWindowButton : public engine::Component {
public:
    std::string window;

    void Awake() override;
    void OnDestroy() override;
    void OnClick();

    static void Load(OpenWindowButton& button, const engine::FieldReader& fields);

private:
    engine::Button* m_button = nullptr;
};
