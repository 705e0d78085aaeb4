#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/UiDraw.h"

namespace engine {

// Splits text with colour tags into runs. "<color=#RRGGBB>" or "<color=#RRGGBBAA>" (or one of the names
// black, blue, green, grey, gray, orange, red, white, yellow) starts a colour, "</color>" returns to the
// colour outside it; tags nest. A colour left open runs to the end. Anything else between angle brackets,
// a malformed tag and a "</color>" without an open colour stay in the text as written. Empty runs are
// dropped and neighbouring runs of one colour are merged.
std::vector<TextRun> ParseColorTags(std::string_view text, const Color& base);

// The text without its colour tags (what is measured and what a reader sees).
std::string StripColorTags(std::string_view text);

}  // namespace engine
