// The game's tune in a real window, heard through SDL's disk audio driver, which writes what the sound
// device would play into a file: the output carries the music while the Music switch is on and is silent
// while it is off (no taps, so no sound effects either).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/E2eTest.h"
#include "engine/data/SqliteKeyValueStore.h"

namespace e2e {
namespace {

class MusicTest : public E2eTest {
protected:
    // The loudest sample the device was given (16-bit, as the mixer opens it), and how many there were.
    static std::pair<int, size_t> Loudest(const std::filesystem::path& raw) {
        std::ifstream in(raw, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        int loudest = 0;
        const size_t samples = bytes.size() / 2;
        for (size_t i = 0; i < samples; ++i) {
            int16_t sample = 0;
            std::memcpy(&sample, bytes.data() + 2 * i, 2);
            loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
        }
        return {loudest, samples};
    }
};

TEST_F(MusicTest, TheTunePlaysWithTheMusicSwitchOnAndIsSilentWithItOff) {
    struct Case {
        const char* name;
        int openMusic;
        bool heard;
    };
    const Case cases[] = {{"music-on", 1, true}, {"music-off", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(save);
        {
            engine::SqliteKeyValueStore::OpenResult opened = engine::SqliteKeyValueStore::Open(save);
            ASSERT_TRUE(opened.store) << opened.error;
            opened.store->SetInt("OpenMusic", c.openMusic);
            opened.store->Checkpoint();
        }
        const std::filesystem::path raw = temp / (std::string(c.name) + ".raw");
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
        const test_support::RunResult r = Run("--frames 240", std::string(c.name) + ".txt");
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const auto [loudest, samples] = Loudest(raw);
        ASSERT_GT(samples, 0u) << "the device played nothing at all: " << r.output;
        if (c.heard) {
            EXPECT_GT(loudest, 1000) << "the tune is more than noise";
        } else {
            EXPECT_EQ(loudest, 0);
        }
    }
}

}  // namespace
}  // namespace e2e
