#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Decodes the UTF-8 code point at `i` and moves `i` past it; a broken sequence counts as one byte, so every
// call moves on. `i` must be below s.size().
char32_t DecodeUtf8(std::string_view s, size_t& i);

// `text` safe to print on a terminal or into a log line: control characters (C0, DEL, C1), the
// bidirectional overrides and every byte that is not part of valid UTF-8 become "\xNN" or "\u{NNNN}";
// line breaks stay only with `keepLineBreaks`, tabs always. Printable text, any script, stays as it is.
std::string EscapeForTerminal(std::string_view text, bool keepLineBreaks = false);

}  // namespace engine
