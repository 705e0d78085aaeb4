#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Uncompressed PCM from a RIFF/WAVE file, as a sound API takes it: interleaved samples of 8 bits
// (unsigned) or 16 bits (signed, little-endian), one or two channels.
struct PcmSound {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<std::uint8_t> data;
};

// Reads a WAVE file's "fmt " and "data" chunks, wherever they sit among others. Nothing, with `error`
// saying why, for what is not such a file, is cut short, or is in another encoding (float, 24 bits, more
// channels, compressed).
std::optional<PcmSound> DecodeWav(const std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace engine
