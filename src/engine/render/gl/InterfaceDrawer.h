#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/gl/ImageGeometry.h"
#include "engine/render/gl/UiBatch.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Image;
class ParticleSystem;
class SpriteCache;
class Text;
class TextDrawer;

// Turns the interface's draw items (images, text, particles) into batch geometry, in their order.
class InterfaceDrawer {
public:
    InterfaceDrawer(SpriteCache& sprites, TextDrawer& text, UiBatch& batch);

    // `pixelsPerWorldUnit`: drawable pixels per unit of the batch's world near the items, which picks the
    // glyph sizes (the letterbox scale for screen canvases).
    void Draw(const std::vector<UiDrawItem>& items, float pixelsPerWorldUnit);

private:
    void DrawImage(const UiDrawItem& item, const Image& image, const DrawSpace& space);
    void DrawText(const UiDrawItem& item, const Text& text, const DrawSpace& space, float pixelsPerUnit);
    void DrawParticles(const UiDrawItem& item, const ParticleSystem& particles, const DrawSpace& space);

    SpriteCache& m_sprites;
    TextDrawer& m_text;
    UiBatch& m_batch;
    std::vector<ConvexPolygon> m_polygons;
    std::vector<glm::vec2> m_fill;  // a filled image's visible part, reused from image to image
};

}  // namespace engine
