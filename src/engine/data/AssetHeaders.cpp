/*
 * Reads an image's size or a sound's length from its file header, without touching pixels or
 * samples. Both readers pull fixed-size blocks through one helper, compare magic bytes and build
 * integers byte by byte, big-endian for PNG and little-endian for WAV, so the host's byte order
 * does not matter. Failures come back as an empty optional and nothing is logged.
 */
#include "engine/data/AssetHeaders.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

uint32_t LittleEndian32(const unsigned char* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// A short read counts as failure, so callers do not look at a partly filled block.
bool ReadBytes(std::ifstream& in, unsigned char* out, std::size_t count) {
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
    return static_cast<std::size_t>(in.gcount()) == count;
}

}  // namespace

std::optional<glm::ivec2> ReadPngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Signature (8), IHDR length (4), "IHDR" (4), width (4), height (4).
    std::array<unsigned char, 24> head{};
    if (!in || !ReadBytes(in, head.data(), head.size())) return std::nullopt;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(head.data(), kSignature, 8) != 0 || std::memcmp(head.data() + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    // The bytes 00 00 01 00 give 256.
    return glm::ivec2(static_cast<int>(BigEndian32(head.data() + 16)),
                      static_cast<int>(BigEndian32(head.data() + 20)));
}

std::optional<float> ReadWavLength(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!in || !ReadBytes(in, riff.data(), riff.size())) return std::nullopt;
    if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    uint32_t byteRate = 0;
    // Walk the chunks: "fmt " gives the byte rate, "data" the size of the samples.
    std::array<unsigned char, 8> chunk{};
    while (ReadBytes(in, chunk.data(), chunk.size())) {
        const uint32_t size = LittleEndian32(chunk.data() + 4);
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 16> format{};
            if (size < format.size() || !ReadBytes(in, format.data(), format.size())) return std::nullopt;
            // The byte rate sits at offset 8, after the format tag, channel count and sample rate.
            byteRate = LittleEndian32(format.data() + 8);
            // Skips the rest of the chunk plus a pad byte when the size is odd: size 18 skips 2,
            // size 17 skips 1 + 1.
            in.seekg(static_cast<std::streamoff>(size - format.size() + (size & 1u)), std::ios::cur);
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            // Samples that come before a format chunk have no known rate, and the division below
            // needs one. 88200 bytes at 44100 a second give 2.0.
            if (byteRate == 0) return std::nullopt;
            return static_cast<float>(static_cast<double>(size) / static_cast<double>(byteRate));
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1u)), std::ios::cur);
        }
        if (!in) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace engine
