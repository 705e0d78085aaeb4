#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Rect.h"
#include "engine/core/Utf8.h"
#include "engine/render/UiDraw.h"

namespace engine {

// What text layout needs to know about the fonts, in ems (sizes at a font size of 1).
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual bool HasTextGlyph(char32_t cp) const = 0;
    virtual bool HasEmojiGlyph(char32_t cp) const = 0;
    virtual float Advance(char32_t cp) const = 0;
    virtual float Kerning(char32_t previous, char32_t cp) const = 0;
    // The width of an emoji sequence drawn as one picture.
    virtual float EmojiAdvance(std::string_view cluster) const = 0;
    virtual float Ascent() const = 0;   // above the baseline
    virtual float Descent() const = 0;  // below the baseline, negative
    virtual float LineHeight() const = 0;
};

// One thing drawn as a picture: a code point of the text font, or an emoji sequence (with its joiners,
// variation selectors, skin tones, keycaps or flag pairs) of the emoji font.
struct TextCluster {
    size_t begin = 0;  // bytes into the run's text
    size_t end = 0;
    char32_t cp = 0;  // the first code point
    bool emoji = false;
};

// Splits text into clusters; line breaks come out as clusters of '\n', control characters are left out.
// A sequence is emoji when the emoji font has its first code point and the text font lacks it, or when it
// asks for emoji presentation (U+FE0F, a joiner, a skin tone, a keycap, a flag).
void SplitClusters(std::string_view text, const FontMetrics& metrics, std::vector<TextCluster>& out);

// A cluster placed by layout: its pen position on the baseline, in the text's own units.
struct PlacedGlyph {
    float x = 0.0f;
    float baseline = 0.0f;
    float advance = 0.0f;
    unsigned run = 0;  // which run (colour) it belongs to
    TextCluster cluster;
};

// The size of plain text at a font size (widest line, lines times the line height): the measure installed
// for Text, and what LayOutText aligns with.
glm::vec2 MeasureText(std::string_view plain, int fontSize, const FontMetrics& metrics);

// Places coloured runs in a rectangle at a font size by the anchor; lines are not wrapped. `scratch` holds
// the clusters of one run meanwhile (kept by the caller so steady frames do not allocate).
void LayOutText(std::span<const TextRun> runs, float fontSize, const Rect& rect, TextAnchor anchor,
                const FontMetrics& metrics, std::vector<PlacedGlyph>& out, std::vector<TextCluster>& scratch);

// The pixel size glyphs are drawn at for text that covers `pixelsPerEm` on screen: exact up to 48, in
// steps of 4 up to 96 and of 8 beyond, at most 192 (larger text scales up the 192 one), so a zooming label
// fills the atlas with few sizes.
int GlyphBucket(float pixelsPerEm);

}  // namespace engine
