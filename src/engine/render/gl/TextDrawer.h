#pragma once

#include <span>
#include <vector>

#include "engine/render/gl/TextLayout.h"
#include "engine/render/gl/UiBatch.h"

namespace engine {

class FontLibrary;
class UiAtlas;

struct TextStyle {
    float fontSize = 14.0f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    bool italic = false;
    float pixelsPerUnit = 1.0f;  // drawable pixels per unit of the text's own space, to pick the glyph size
    float alpha = 1.0f;          // times each run's own alpha
    bool shadow = false;         // a soft dark drop shadow under light text
};

// Lays out coloured runs and adds their glyph quads to the batch, from the interface atlas.
class TextDrawer {
public:
    TextDrawer(FontLibrary& fonts, UiAtlas& atlas, UiBatch& batch);

    void Draw(std::span<const TextRun> runs, const Rect& rect, const TextStyle& style,
              const DrawSpace& space);

    // Whether light text gets the drop shadow (for text over the scene and on coloured buttons).
    static bool WantsShadow(const Color& color);

private:
    void Emit(std::span<const TextRun> runs, const TextStyle& style, const DrawSpace& space, int pixels,
              bool shadowPass);

    FontLibrary& m_fonts;
    UiAtlas& m_atlas;
    UiBatch& m_batch;
    std::vector<PlacedGlyph> m_glyphs;
    std::vector<TextCluster> m_clusters;
};

}  // namespace engine
