#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

std::optional<TextAlignment> TextAlignmentFromName(std::string_view name);  // "left", "center", "right"

// Text standing in the 3D scene at its object's transform, facing -Z like a quad; `size` is the height of
// a line in world units. Colour emoji in the text are drawn in colour.
class TextMesh : public Component {
public:
    std::string text;
    float size = 1.0f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    TextAlignment alignment = TextAlignment::Center;
};

}  // namespace engine
