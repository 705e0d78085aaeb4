/*
 * Turns the bytes of a WAVE file into PCM samples by walking its chunks from offset 12 until the
 * samples turn up. The format chunk fills in the sound's description and must precede the samples,
 * whose frame size depends on it.
 */
#include "engine/platform/web/WavFile.h"

#include <cstring>

namespace engine {
namespace {

std::uint32_t Le32(const std::uint8_t* p) {
    // Each byte is widened to unsigned before the shift; as a plain int, a top byte of 0x80 or
    // more would not fit when shifted by 24.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

std::optional<PcmSound> DecodeWav(const std::vector<std::uint8_t>& bytes, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    PcmSound sound;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const size_t size = Le32(chunk + 4);
        const size_t body = at + 8;
        // The loop condition keeps body within the file, so the subtraction cannot wrap, while
        // body + size could where size_t has 32 bits.
        if (size > bytes.size() - body) {
            error = "the file is cut short";
            return std::nullopt;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) {
                error = "its format chunk is too short";
                return std::nullopt;
            }
            const std::uint8_t* f = bytes.data() + body;
            const int encoding = Le16(f);
            sound.channels = Le16(f + 2);
            sound.sampleRate = static_cast<int>(Le32(f + 4));
            sound.bitsPerSample = Le16(f + 14);
            // A rate too large for int turns negative in the cast and is refused here as well.
            if (encoding != 1 || (sound.bitsPerSample != 8 && sound.bitsPerSample != 16) ||
                (sound.channels != 1 && sound.channels != 2) || sound.sampleRate <= 0) {
                error = "it is not 8- or 16-bit PCM in one or two channels";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "its samples come before their format";
                return std::nullopt;
            }
            // Bytes per sample frame: 2 channels of 16 bits give 4. A data chunk of 4099 bytes
            // then keeps 4096, so no partial frame reaches the player.
            const size_t frame = static_cast<size_t>(sound.channels * sound.bitsPerSample / 8);
            sound.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(body),
                              bytes.begin() + static_cast<std::ptrdiff_t>(body + size - size % frame));
            return sound;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    error = haveFormat ? "it holds no samples" : "it has no format chunk";
    return std::nullopt;
}

}  // namespace engine
