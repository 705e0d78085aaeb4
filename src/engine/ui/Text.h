#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/TextMeasure.h"
#include "engine/render/UiDraw.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

// "upperLeft" .. "lowerRight" (also "center" for middleCenter, "left", "right", "top", "bottom"); any case.
std::optional<TextAnchor> TextAnchorFromName(std::string_view name);
std::optional<FontStyle> FontStyleFromName(std::string_view name);  // "normal", "bold", "italic", ...

// Text in the rectangle, with colour tags (see ParseColorTags), a font size, style and alignment. With best
// fit the font size is the largest from minSize to maxSize at which the text fits the rectangle (lines are
// not wrapped), else minSize.
class Text final : public Graphic {
public:
    Text();

    const std::string& text() const { return m_text; }
    void SetText(std::string text);
    int fontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size; }
    FontStyle fontStyle() const { return m_fontStyle; }
    void SetFontStyle(FontStyle style) { m_fontStyle = style; }
    TextAnchor alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor anchor) { m_alignment = anchor; }
    bool bestFit() const { return m_bestFit; }
    void SetBestFit(bool value) { m_bestFit = value; }
    int minSize() const { return m_minSize; }
    int maxSize() const { return m_maxSize; }
    void SetBestFitRange(int minSize, int maxSize);

    // The coloured runs of the text in the current colour.
    const std::vector<TextRun>& runs() const;
    // Whether the text holds colour tags (read into the runs).
    bool richText() const;
    // The text without colour tags.
    std::string plainText() const { return StripColorTags(m_text); }
    // The font size to draw at in the current rectangle.
    int ResolvedFontSize() const;
    // The size the text needs at its resolved font size.
    glm::vec2 PreferredSize() const;

    // The size of plain text at a font size, in canvas units, by the measure installed (see
    // InstalledTextMeasure; the renderer installs one backed by its font); without one an estimate: half an
    // em for narrow characters, a full em for wide ones and emoji, lines 1.2 em apart.
    static void SetMeasure(TextMeasure measure);  // empty: back to the estimate
    static glm::vec2 Measure(std::string_view plain, int fontSize);

    // Every text's size times `factor` (1: as set, the default), for players who want larger text: a fitted
    // text's largest size grows and it still keeps its box; any other text grows only where the larger text
    // still fits its rectangle.
    static void SetSizeFactor(float factor);
    static float sizeFactor();

private:
    std::string m_text;
    int m_fontSize = 14;
    FontStyle m_fontStyle = FontStyle::Normal;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_bestFit = false;
    int m_minSize = 10;
    int m_maxSize = 40;

    mutable std::vector<TextRun> m_runs;
    mutable Color m_runsColor;
    mutable bool m_runsValid = false;
    mutable bool m_rich = false;
    // The last best fit, kept while the text, the range, the room and the measure stay: fitting measures
    // the text at every size, and it is drawn every frame.
    struct Fit {
        bool valid = false;
        glm::vec2 room{0.0f};
        int minSize = 0;
        int maxSize = 0;
        unsigned measure = 0;
        float factor = 1.0f;
        int fontSize = 0;
        int size = 0;
    };
    mutable Fit m_fit;
};

}  // namespace engine
