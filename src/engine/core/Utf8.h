#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// Decodes the UTF-8 code point at `i` and moves `i` past it; a broken sequence counts as one byte, so every
// call moves on. `i` must be below s.size().
char32_t DecodeUtf8(std::string_view s, size_t& i);

}  // namespace engine
