/*
 * Drives an SdlAudioDevice through missing, dummy and working setups and judges it by its getters
 * and by the log lines it leaves. Each test first picks an SDL audio driver through the
 * environment, then builds the device and, where sound is wanted, calls open() before playing. The
 * fixture makes clips on demand by writing real WAV files into a temporary directory. LogCapture
 * has to exist before the calls whose messages are counted.
 */
#include "engine/platform/SdlAudioDevice.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// Chooses SDL's audio driver for one test and puts the old choice back.
class AudioDriver {
public:
    // The old value is copied into a string because setenv may invalidate the pointer that getenv
    // returned.
    explicit AudioDriver(const char* name) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) m_old = old;
        ::setenv("SDL_AUDIODRIVER", name, 1);
    }
    // A variable that was not set before is removed again, since an empty value is not the same as
    // none.
    ~AudioDriver() {
        if (m_old) {
            ::setenv("SDL_AUDIODRIVER", m_old->c_str(), 1);
        } else {
            ::unsetenv("SDL_AUDIODRIVER");
        }
    }

private:
    std::optional<std::string> m_old;
};

// Writes a short 16-bit mono tone as a WAV file, like the game's own sounds.
void WriteTone(const std::filesystem::path& file, int samples) {
    std::ofstream out(file, std::ios::binary);
    // The integers go out in the machine's own byte order, which matches WAV only on a
    // little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t rate = 22050;
    out << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus 2 per
    // sample. For 1000 samples that is 2036, in a file of 2044 bytes.
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(samples * 2);
    for (int i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(8000.0 * std::sin(i * 0.1))));
}

class SdlAudioDeviceTest : public ::testing::Test {
protected:
    // The file is written on the first request for a name only, so a later call with another
    // sample count gets the existing file.
    AudioClip Clip(const char* name, int samples = 2000) {
        AudioClip clip;
        clip.path = std::string("Sound/") + name;
        clip.file = dir / (std::string(name) + ".wav");
        if (!std::filesystem::exists(clip.file)) WriteTone(clip.file, samples);
        return clip;
    }
    // At 22050 samples a second, bgm lasts two seconds and the other sounds about 45 milliseconds.
    AudioClip Sound(const char* name) { return Clip(name, std::string(name) == "bgm" ? 44100 : 1000); }

    test_support::TempDir dir;
};

TEST_F(SdlAudioDeviceTest, WithoutASoundDeviceTheGamePlaysSilentlyAfterOneLine) {
    // Declared before the device, so the device is destroyed first and the environment is put back
    // after it.
    AudioDriver driver("no-such-driver");
    LogCapture capture;
    SdlAudioDevice device;
    EXPECT_FALSE(device.open());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "plays silently"));
    device.PlayMusic(Sound("bgm"));
    device.PlayOneShot(Sound("click"), 0.5f);
    device.StopMusic();
    device.PlayOneShot(Sound("coin"));
    // The one record is the warning from open(); the four calls after it add nothing at any level.
    EXPECT_EQ(capture.Records().size(), 1u);
}

TEST_F(SdlAudioDeviceTest, VolumesClampAndMuteFlagsHoldWithOrWithoutADevice) {
    for (const char* name : {"no-such-driver", "dummy"}) {
        AudioDriver driver(name);
        SdlAudioDevice device;
        device.SetMusicVolume(1.5f);
        EXPECT_FLOAT_EQ(device.musicVolume(), 1.0f) << name;
        device.SetSoundVolume(-0.5f);
        EXPECT_FLOAT_EQ(device.soundVolume(), 0.0f) << name;
        device.SetSoundVolume(0.25f);
        EXPECT_FLOAT_EQ(device.soundVolume(), 0.25f) << name;
        device.SetMusicMuted(true);
        device.SetSoundMuted(true);
        EXPECT_TRUE(device.musicMuted()) << name;
        EXPECT_TRUE(device.soundMuted()) << name;
        device.SetMusicMuted(false);
        EXPECT_FALSE(device.musicMuted()) << name;
    }
}

TEST_F(SdlAudioDeviceTest, PlaysWavClipsOnMusicAndSoundChannels) {
    AudioDriver driver("dummy");
    LogCapture capture;
    SdlAudioDevice device;
    ASSERT_TRUE(device.open()) << "SDL's dummy audio driver should always open";
    device.PlayMusic(Sound("bgm"));
    EXPECT_EQ(device.musicPath(), "Sound/bgm");
    // Click comes three times, so asking again for a clip already used must work too.
    for (const char* name : {"click", "coin", "refuse", "up", "click", "click"})
        device.PlayOneShot(Sound(name), 0.8f);
    device.SetSoundMuted(true);
    device.PlayOneShot(Sound("up"));
    device.StopMusic();
    EXPECT_TRUE(device.musicPath().empty());
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

TEST_F(SdlAudioDeviceTest, AnUnreadableClipIsReportedOnceAndStaysSilent) {
    AudioDriver driver("dummy");
    std::ofstream(dir / "broken.wav") << "not a sound";
    AudioClip broken;
    broken.path = "Sound/broken";
    broken.file = dir / "broken.wav";
    LogCapture capture;
    SdlAudioDevice device;
    ASSERT_TRUE(device.open());
    device.PlayOneShot(broken);
    device.PlayOneShot(broken);
    device.PlayMusic(broken);
    device.PlayMusic(broken);
    // One line for the sound channel's chunk, one for the music stream.
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
}

TEST_F(SdlAudioDeviceTest, AClipMadeInMemoryHasNothingToPlayButStillTakesTheMusicChannel) {
    AudioDriver driver("dummy");
    LogCapture capture;
    SdlAudioDevice device;
    ASSERT_TRUE(device.open());
    device.PlayMusic(Sound("bgm"));
    AudioClip memory;
    // Only the path is set; with no file there is nothing to load, and that must not count as an
    // error.
    memory.path = "Sound/memory";
    device.PlayMusic(memory);
    device.PlayOneShot(memory);
    EXPECT_EQ(device.musicPath(), "Sound/memory");
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace engine
