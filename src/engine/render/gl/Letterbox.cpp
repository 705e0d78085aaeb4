/*
 * Fits a picture of fixed design size into a drawable of any shape and converts points between the
 * two. Fit works out the rectangle once, and both conversions use its stored offset and sizes, so
 * one undoes the other up to rounding.
 */
#include "engine/render/gl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(int designWidth, int designHeight, int drawableWidth, int drawableHeight) {
    // A size of zero or less counts as 1, which keeps the divisions here and in the conversions
    // valid.
    designWidth = std::max(1, designWidth);
    designHeight = std::max(1, designHeight);
    drawableWidth = std::max(1, drawableWidth);
    drawableHeight = std::max(1, drawableHeight);
    const float sx = static_cast<float>(drawableWidth) / static_cast<float>(designWidth);
    const float sy = static_cast<float>(drawableHeight) / static_cast<float>(designHeight);
    Letterbox box;
    // A 1920x1080 design in a 1600x1200 drawable has sx = 0.833 and sy = 1.111, so the picture is
    // 1600x900 with y = 150.
    box.scale = std::min(sx, sy);
    // Round the picture to whole pixels; the side that limits the scale fills the drawable exactly.
    box.width = sx <= sy
                    ? drawableWidth
                    : std::clamp(static_cast<int>(std::lround(designWidth * box.scale)), 1, drawableWidth);
    box.height = sy <= sx
                     ? drawableHeight
                     : std::clamp(static_cast<int>(std::lround(designHeight * box.scale)), 1, drawableHeight);
    // Integer halving: of five spare pixels, two go left and three right.
    box.x = (drawableWidth - box.width) / 2;
    box.designWidth = designWidth;
    box.designHeight = designHeight;
    box.y = (drawableHeight - box.height) / 2;
    return box;
}

// Per axis, so that the design's edges land exactly on the picture's whole-pixel edges.
glm::vec2 Letterbox::PixelsPerDesignPixel() const {
    return {static_cast<float>(width) / static_cast<float>(designWidth),
            static_cast<float>(height) / static_cast<float>(designHeight)};
}

glm::vec2 Letterbox::DrawableToDesign(const glm::vec2& drawable) const {
    return (drawable - glm::vec2(static_cast<float>(x), static_cast<float>(y))) / PixelsPerDesignPixel();
}

glm::vec2 Letterbox::DesignToDrawable(const glm::vec2& design) const {
    return design * PixelsPerDesignPixel() + glm::vec2(static_cast<float>(x), static_cast<float>(y));
}

}  // namespace engine
