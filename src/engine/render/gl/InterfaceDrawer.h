#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/UiDraw.h"
#include "engine/render/gl/ImageGeometry.h"
#include "engine/render/gl/UiBatch.h"

namespace engine {

class SpriteCache;
class TextDrawer;

// Turns a canvas's records (images, text, particles) into batch geometry, in their order.
class InterfaceDrawer {
public:
    InterfaceDrawer(SpriteCache& sprites, TextDrawer& text, UiBatch& batch);

    // `pixelsPerWorldUnit`: drawable pixels per unit of the batch's world near the canvas, which picks the
    // glyph sizes (the letterbox scale for screen canvases).
    void Draw(const UiDrawRecords& records, const UiCanvasRecord& canvas, float pixelsPerWorldUnit);

private:
    void DrawImage(const UiDrawRecord& item, const DrawSpace& space);
    void DrawText(const UiDrawRecord& item, const DrawSpace& space, float pixelsPerUnit);
    void DrawParticles(const UiDrawRecords& records, const UiDrawRecord& item, const DrawSpace& space);

    SpriteCache& m_sprites;
    TextDrawer& m_text;
    UiBatch& m_batch;
    std::vector<ConvexPolygon> m_polygons;
    std::vector<glm::vec2> m_fill;  // a filled image's visible part, reused from image to image
};

}  // namespace engine
