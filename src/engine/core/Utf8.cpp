/*
 * Reads the sequence length from the lead byte, then gathers six bits from each continuation byte.
 */
#include "engine/core/Utf8.h"

namespace engine {

char32_t DecodeUtf8(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (i + extra >= s.size()) extra = 0;
    for (int k = 1; k <= extra; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) extra = 0;
    }
    // Bytes C3 A9: extra is 1, C3 & 1F gives 3, and (3 << 6) | 29 gives E9.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += 1 + extra;
    return cp;
}

}  // namespace engine
