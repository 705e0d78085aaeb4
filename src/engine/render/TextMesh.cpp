/*
 * Matches alignment names exactly, case included; anything else gives nullopt, which LoadTextMesh
 * reports as an error.
 */
#include "engine/render/TextMesh.h"

namespace engine {

std::optional<TextAlignment> TextAlignmentFromName(std::string_view name) {
    if (name == "left") return TextAlignment::Left;
    if (name == "center") return TextAlignment::Center;
    if (name == "right") return TextAlignment::Right;
    return std::nullopt;
}

}  // namespace engine
