#pragma once

#include <string>

#include "engine/core/Color.h"

namespace engine {

// How a mesh's surface looks: an unlit-plus-one-light colour, optionally tinted by the mesh's vertex
// colours and a sprite texture, plus a colour it glows with regardless of light.
struct Material {
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool vertexColors = false;
    std::string texture;  // sprite path, "Atlas/Scene/brick"; empty for none
    Color emission{0.0f, 0.0f, 0.0f, 1.0f};

    friend bool operator==(const Material&, const Material&) = default;
};

}  // namespace engine
