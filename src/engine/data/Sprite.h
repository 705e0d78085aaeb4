#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"

namespace engine {

enum class SpriteKind { Emoji, Shape, Image };
enum class SpriteShape { RoundedRect, Circle, Star, Gradient };

// What an atlas entry says a sprite looks like. Drawing (and decoding PNG files) is the renderer's business;
// headless runs only need the description, its size and its nine-slice borders.
struct Sprite {
    std::string path;  // logical path, "Atlas/UI/coin_02"
    SpriteKind kind = SpriteKind::Shape;

    std::string emoji;  // Emoji: the UTF-8 text drawn in colour

    SpriteShape shape = SpriteShape::RoundedRect;  // Shape:
    Color color{1, 1, 1, 1};                       // fill, or the gradient's first colour
    Color endColor{1, 1, 1, 1};                    // the gradient's last colour
    bool vertical = true;                          // gradient bottom to top, else left to right
    float radius = 0.0f;                           // rounded rectangle corner radius, pixels
    int points = 5;                                // star points
    float innerRatio = 0.5f;                       // star inner radius over outer radius

    std::string file;  // Image: PNG path relative to the asset root

    glm::ivec2 size{0, 0};   // pixels
    glm::vec4 border{0.0f};  // nine-slice borders in pixels: left, bottom, right, top
};

}  // namespace engine
