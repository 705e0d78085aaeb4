#pragma once

#include <glm/vec2.hpp>

namespace engine {

// Where the design-resolution picture lands in the drawable: the largest rectangle of the design's aspect
// that fits, centred; the bars beside or above it show the sky. All in drawable pixels, origin bottom-left.
struct Letterbox {
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;
    float scale = 1.0f;  // drawable pixels per design pixel, the smaller of the two axes
    int designWidth = 1;
    int designHeight = 1;

    static Letterbox Fit(int designWidth, int designHeight, int drawableWidth, int drawableHeight);

    // Drawable pixels (origin bottom-left) to design pixels and back. Points in the bars map outside
    // 0..design size. A window backend maps pointer positions with DrawableToDesign after scaling window
    // points to drawable pixels (and flipping y when its origin is at the top).
    glm::vec2 DrawableToDesign(const glm::vec2& drawable) const;
    glm::vec2 DesignToDrawable(const glm::vec2& design) const;
    glm::vec2 PixelsPerDesignPixel() const;
};

}  // namespace engine
