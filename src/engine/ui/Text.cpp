/*
 * Keeps a text's string and settings and works out the coloured runs and the fitted font size on
 * request. Both results are kept in mutable members, so const calls can fill them. SetText drops
 * them, while a changed colour, range or rectangle is noticed by comparing stored inputs at the
 * next call. Sizes come from Measure, which asks the installed measure or, without one, uses a
 * rough estimate.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Utf8.h"
#include "engine/ui/NameMatch.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Advance of one character in ems, for the estimate.
float EstimatedAdvance(char32_t cp) {
    if (cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F)) return 0.0f;  // joiners and variation selectors
    return cp >= 0x1100 ? 1.0f : 0.5f;                                // wide scripts and emoji
}

glm::vec2 EstimateSize(std::string_view plain, int fontSize) {
    const float em = static_cast<float>(fontSize);
    float widest = 0.0f;
    float line = 0.0f;
    int lines = 1;
    for (size_t i = 0; i < plain.size();) {
        const char32_t cp = DecodeUtf8(plain, i);
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = 0.0f;
            ++lines;
            continue;
        }
        line += EstimatedAdvance(cp) * em;
    }
    // The last line has no newline to close it, so it is compared here. "Hi" above "abc" at size
    // 20 gives 30 by 48, and an empty text still gets the height of one line.
    return {std::max(widest, line), static_cast<float>(lines) * 1.2f * em};
}

}  // namespace

std::optional<TextAnchor> TextAnchorFromName(std::string_view name) {
    return ui_names::Lookup<TextAnchor>(name, {{"upperLeft", TextAnchor::UpperLeft},
                                               {"upperCenter", TextAnchor::UpperCenter},
                                               {"upperRight", TextAnchor::UpperRight},
                                               {"middleLeft", TextAnchor::MiddleLeft},
                                               {"middleCenter", TextAnchor::MiddleCenter},
                                               {"middleRight", TextAnchor::MiddleRight},
                                               {"lowerLeft", TextAnchor::LowerLeft},
                                               {"lowerCenter", TextAnchor::LowerCenter},
                                               {"lowerRight", TextAnchor::LowerRight},
                                               {"center", TextAnchor::MiddleCenter},
                                               {"left", TextAnchor::MiddleLeft},
                                               {"right", TextAnchor::MiddleRight},
                                               {"top", TextAnchor::UpperCenter},
                                               {"bottom", TextAnchor::LowerCenter}});
}

std::optional<FontStyle> FontStyleFromName(std::string_view name) {
    return ui_names::Lookup<FontStyle>(name, {{"normal", FontStyle::Normal},
                                              {"bold", FontStyle::Bold},
                                              {"italic", FontStyle::Italic},
                                              {"boldAndItalic", FontStyle::BoldAndItalic}});
}

Text::Text() {
    SetColor({0.196f, 0.196f, 0.196f, 1.0f});
}

void Text::SetText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    m_runsValid = false;
    // The stored fit does not hold the text it was measured for, so it must be dropped here.
    m_fit.valid = false;
}

void Text::SetBestFitRange(int minSize, int maxSize) {
    // Keeps 1 <= minimum <= maximum: a range of 30 to 20 becomes 30 to 30.
    m_minSize = std::max(1, minSize);
    m_maxSize = std::max(m_minSize, maxSize);
}

const std::vector<TextRun>& Text::runs() const {
    if (!m_runsValid || !(m_runsColor == color())) {
        m_runs = ParseColorTags(m_text, color());
        m_runsColor = color();
        m_runsValid = true;
        // Runs hold the text as written unless tags were taken out.
        size_t length = 0;
        for (const TextRun& run : m_runs)
            length += run.text.size();
        // A red "Hi" is 21 bytes with its tags and 2 in its run, so it counts as rich. Malformed
        // tags stay in the runs, the lengths match and the text does not.
        m_rich = length != m_text.size();
    }
    return m_runs;
}

bool Text::richText() const {
    runs();
    return m_rich;
}

namespace {

float& SizeFactor() {
    static float factor = 1.0f;
    return factor;
}

}  // namespace

void Text::SetSizeFactor(float factor) {
    // Zero, negative, infinite and NaN factors fall back to 1. Texts need no notice of a change,
    // as a stored fit is compared with the factor it was made for.
    SizeFactor() = std::isfinite(factor) && factor > 0.0f ? factor : 1.0f;
}

float Text::sizeFactor() {
    return SizeFactor();
}

int Text::ResolvedFontSize() const {
    const float factor = SizeFactor();
    if (!m_bestFit && factor == 1.0f) return m_fontSize;
    const RectTransform* rt = rectTransform();
    // Rounded to a whole size: at factor 1.25 a maximum of 40 gives 50 and a set size of 14 gives
    // 18. With a factor below 1 a text without best fit stays at its set size.
    const int larger =
        static_cast<int>(std::lround(static_cast<float>(m_bestFit ? m_maxSize : m_fontSize) * factor));
    if (!rt) return m_bestFit ? larger : m_fontSize;
    const glm::vec2 room = rt->rect().size + 0.01f;  // float noise must not cost a size
    if (m_fit.valid && m_fit.room == room && m_fit.minSize == m_minSize && m_fit.maxSize == m_maxSize &&
        m_fit.measure == InstalledTextMeasure::generation() && m_fit.factor == factor &&
        m_fit.fontSize == m_fontSize)
        return m_fit.size;
    const std::string plain = plainText();
    int fitted = m_bestFit ? m_minSize : m_fontSize;
    if (m_bestFit) {
        // Goes down from the largest size and takes the first that fits. The minimum is not
        // measured, as it is the result when nothing fits: with 10 to 40 at factor 1 the loop
        // tries 40 down to 11.
        for (int size = std::max(larger, m_minSize); size > m_minSize; --size) {
            const glm::vec2 need = Measure(plain, size);
            if (need.x <= room.x && need.y <= room.y) {
                fitted = size;
                break;
            }
        }
    } else if (larger > m_fontSize) {
        // One step larger only where it still fits; a text already wider than its box stays as set.
        const glm::vec2 need = Measure(plain, larger);
        if (need.x <= room.x && need.y <= room.y) fitted = larger;
    }
    // The values follow the order of Fit's fields, so a field added there needs its value at the
    // same place here.
    m_fit = {true,   room,       m_minSize, m_maxSize, InstalledTextMeasure::generation(),
             factor, m_fontSize, fitted};
    return fitted;
}

glm::vec2 Text::PreferredSize() const {
    // With best fit the result depends on the current rectangle, because ResolvedFontSize reads
    // it.
    return Measure(plainText(), ResolvedFontSize());
}

void Text::SetMeasure(TextMeasure measure) {
    InstalledTextMeasure::Set(std::move(measure));
}

glm::vec2 Text::Measure(std::string_view plain, int fontSize) {
    const TextMeasure& measure = InstalledTextMeasure::Get();
    return measure ? measure(plain, fontSize) : EstimateSize(plain, fontSize);
}

}  // namespace engine
