#pragma once

#include <filesystem>
#include <optional>

#include <glm/vec2.hpp>

namespace engine {

// Facts read from a file's header without decoding it.

// Width and height of a PNG file; nothing when the file is missing or not a PNG.
std::optional<glm::ivec2> ReadPngSize(const std::filesystem::path& file);
// Length in seconds of an uncompressed RIFF/WAVE file; nothing when it cannot be read.
std::optional<float> ReadWavLength(const std::filesystem::path& file);

}  // namespace engine
