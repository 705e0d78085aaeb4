/*
 * Builds WAVE files byte by byte in memory and checks what DecodeWav makes of them. Put16 and
 * Put32 write numbers, Format and Chunk use them for the parts, and Wave joins the parts into a
 * file with its sizes filled in. The tests then vary the order, padding, format and length of the
 * chunks, and expect either the sound or a reason for refusing it.
 */
#include "engine/platform/web/WavFile.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Little-endian, lowest byte first, as RIFF asks: 44100 is 0xAC44 and becomes 44 AC 00 00.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// The id must have at least four characters, hence the blank in "fmt ". The size written is that
// of the body alone: three bytes are announced as 3 but take 4 with the padding, and a reader that
// forgets this starts the next chunk one byte early.
void Chunk(std::vector<std::uint8_t>& out, const char* id, const std::vector<std::uint8_t>& body) {
    out.insert(out.end(), id, id + 4);
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2) out.push_back(0);
}
// The 16-byte body of a "fmt " chunk. Bytes per second and bytes per frame are derived: 2 channels
// of 16 bits at 44100 give 176400 and 4.
std::vector<std::uint8_t> Format(int encoding, int channels, int rate, int bits) {
    std::vector<std::uint8_t> f;
    Put16(f, static_cast<std::uint16_t>(encoding));
    Put16(f, static_cast<std::uint16_t>(channels));
    Put32(f, static_cast<std::uint32_t>(rate));
    Put32(f, static_cast<std::uint32_t>(rate * channels * bits / 8));
    Put16(f, static_cast<std::uint16_t>(channels * bits / 8));
    Put16(f, static_cast<std::uint16_t>(bits));
    return f;
}
// A WAVE file of the given chunks (the RIFF size filled in).
std::vector<std::uint8_t> Wave(const std::vector<std::pair<const char*, std::vector<std::uint8_t>>>& chunks) {
    std::vector<std::uint8_t> body = {'W', 'A', 'V', 'E'};
    for (const auto& [id, data] : chunks)
        Chunk(body, id, data);
    std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F'};
    // Counts everything after the size field, the four letters of "WAVE" included.
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

TEST(WavFile, ReadsThePcmWhereverItsChunksSit) {
    const std::vector<std::uint8_t> samples = {1, 2, 3, 4, 5, 6, 7, 8};
    // An odd-sized chunk before the format (padded to even) and one between format and samples.
    const auto file = Wave(
        {{"LIST", {9, 9, 9}}, {"fmt ", Format(1, 2, 44100, 16)}, {"fact", {0, 0, 0, 0}}, {"data", samples}});
    std::string error;
    const std::optional<PcmSound> sound = DecodeWav(file, error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->channels, 2);
    EXPECT_EQ(sound->sampleRate, 44100);
    EXPECT_EQ(sound->bitsPerSample, 16);
    EXPECT_EQ(sound->data, samples);
}

// Six bytes hold one whole frame of 4 and half of another. Passing on the rest would leave one
// channel without its sample.
TEST(WavFile, DropsAHalfFrameAtTheEnd) {
    std::string error;
    const std::optional<PcmSound> sound =
        DecodeWav(Wave({{"fmt ", Format(1, 2, 8000, 16)}, {"data", {1, 2, 3, 4, 5, 6}}}), error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->data.size(), 4u) << "a frame of two 16-bit channels is 4 bytes";
}

TEST(WavFile, RefusesWhatItCannotPlayAndSaysWhy) {
    auto cut = Wave({{"fmt ", Format(1, 1, 22050, 16)}, {"data", std::vector<std::uint8_t>(100, 0)}});
    // The file shrinks from 144 to 134 bytes, while its data chunk still announces 100 bytes and
    // has only 90.
    cut.resize(cut.size() - 10);
    const struct {
        const char* what;
        std::vector<std::uint8_t> file;
        const char* reason;
    } cases[] = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"another RIFF kind", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF/WAVE file"},
        {"cut short", cut, "cut short"},
        {"float samples", Wave({{"fmt ", Format(3, 1, 22050, 32)}, {"data", {0, 0, 0, 0}}}), "PCM"},
        {"24-bit samples", Wave({{"fmt ", Format(1, 1, 22050, 24)}, {"data", {0, 0, 0}}}), "PCM"},
        {"six channels", Wave({{"fmt ", Format(1, 6, 22050, 16)}, {"data", {}}}), "PCM"},
        {"samples before the format", Wave({{"data", {0, 0}}, {"fmt ", Format(1, 1, 22050, 16)}}), "before"},
        {"no samples", Wave({{"fmt ", Format(1, 1, 22050, 16)}}), "no samples"},
        {"no format", Wave({{"LIST", {}}}), "no format"},
    };
    // Each case needs both a refusal and a message with the given words in it, so a file turned
    // down for the wrong reason fails as well.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(DecodeWav(c.file, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
}  // namespace engine
