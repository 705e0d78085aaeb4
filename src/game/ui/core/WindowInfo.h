#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "game/ui/core/WindowEnums.h"

namespace engine {
class FieldReader;
}

// A window's settings, on the root of its template; what a template leaves out keeps the default here.
class WindowInfo : public engine::Component {
public:
    WindowType windowType = WindowType::Normal;
    OpenAnimType openAnimType = OpenAnimType::None;
    OpenAnimType closeAnimType = OpenAnimType::None;
    float animTime = 0.3f;  // seconds, for either animation
    // A full-area button behind the content closes the window on a tap outside it.
    bool closeOnEmpty = false;
    // A dimming mask lies directly beneath the window while it is open.
    bool mask = false;
    glm::vec3 defaultPos{0.0f};  // off-screen rest: start of a Position opening, end of a Position closing
    glm::vec3 openPos{0.0f};     // local position while open
    int32_t group = 0;           // exclusive group; 0 is none

    // The template fields, named like the members; enumerations by member name or number.
    static void Load(WindowInfo& info, const engine::FieldReader& fields);
};
