#pragma once

#include <functional>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

// The size of plain text (no tags, lines split at '\n') at a font size, in canvas units.
using TextMeasure = std::function<glm::vec2(std::string_view plain, int fontSize)>;

// The measure of the font the renderer draws with, installed by the renderer for as long as it lives, so
// that the interface sizes and fits text as it will be drawn (Text::Measure estimates without one).
class InstalledTextMeasure {
public:
    static void Set(TextMeasure measure);  // empty: none
    static const TextMeasure& Get();
    // Counts installations, so that text fitted with another measure is fitted again.
    static unsigned generation();
};

}  // namespace engine
