/*
 * Builds a GUID from two 64-bit draws of a shared generator, then overwrites the version and
 * variant bits.
 */
#include "game/ads/Guid.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <random>

#include <fmt/format.h>

std::string NewGuidText() {
    static std::mutex mutex;
    static std::mt19937_64 engine{std::random_device{}()};
    std::array<uint8_t, 16> b{};
    {
        // The generator is shared by all callers and is not thread-safe; formatting needs no lock.
        std::lock_guard lock(mutex);
        for (size_t i = 0; i < b.size(); i += 8) {
            uint64_t r = engine();
            for (size_t k = 0; k < 8; ++k)
                b[i + k] = static_cast<uint8_t>(r >> (8 * k));
        }
    }
    b[6] = static_cast<uint8_t>((b[6] & 0x0f) | 0x40);  // version 4
    // Keeps the low six bits, so 0xff becomes 0xbf and the digit is 8, 9, a or b.
    b[8] = static_cast<uint8_t>((b[8] & 0x3f) | 0x80);  // RFC 4122 variant
    return fmt::format(
        "{:02x}{:02x}{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}{:02x}{:02x}{:02x}{:"
        "02x}",
        b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
}
