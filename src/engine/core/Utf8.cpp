/*
 * Reads UTF-8 in two ways. DecodeUtf8 is lenient: the first byte of a broken sequence comes back
 * as its own value and the index moves on by one. EscapeForTerminal is strict: beyond ASCII,
 * ValidSequence must accept a sequence and NeedsEscape must not pick it out before its bytes are
 * copied through; otherwise an escape is written.
 */
#include "engine/core/Utf8.h"

#include <fmt/format.h>

namespace engine {

char32_t DecodeUtf8(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    // A sequence cut off by the end of the text is read as one byte, which also keeps the loops
    // below inside it.
    if (i + extra >= s.size()) extra = 0;
    for (int k = 1; k <= extra; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) extra = 0;
    }
    // The lead byte keeps its low 5, 4 or 3 bits: E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += 1 + extra;
    return cp;
}

namespace {

// The length of the valid UTF-8 sequence at `i` (overlong forms, surrogates and code points past U+10FFFF
// are not valid), or 0; its code point in `cp`.
size_t ValidSequence(std::string_view s, size_t i, char32_t& cp) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t length;
    char32_t lowest;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2, lowest = 0x80, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3, lowest = 0x800, cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4, lowest = 0x10000, cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + length > s.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(s[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    // The lowest value catches overlong forms that the lead byte allows: E0 80 80 decodes to 0,
    // below 0x800.
    if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

bool NeedsEscape(char32_t cp) {
    return (cp >= 0x80 && cp <= 0x9F) || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

}  // namespace

std::string EscapeForTerminal(std::string_view text, bool keepLineBreaks) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if ((c >= 0x20 && c != 0x7F) || c == '\t' || (c == '\n' && keepLineBreaks)) {
                out += static_cast<char>(c);
            } else {
                out += fmt::format("\\x{:02x}", c);
            }
            ++i;
            continue;
        }
        char32_t cp = 0;
        const size_t length = ValidSequence(text, i, cp);
        if (length == 0) {
            out += fmt::format("\\x{:02x}", c);
            // Only the bad byte is consumed, so C3 41 gives "\xc3A" and the A survives.
            ++i;
        } else if (NeedsEscape(cp)) {
            out += fmt::format("\\u{{{:04x}}}", static_cast<uint32_t>(cp));
            i += length;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    return out;
}

}  // namespace engine
