/*
 * Covers the global access point for audio and the null device that stands behind tests.
 * Audio::Current gives whichever device was installed, or a fallback when there is none, so
 * callers need no null check. NullAudioDevice plays nothing but records requests, which the tests
 * read back together with the channel volumes and mute flags.
 */
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include "engine/audio/NullAudioDevice.h"

namespace engine {
namespace {

AudioClip Clip(const char* path) {
    AudioClip clip;
    clip.path = path;
    return clip;
}

TEST(Audio, AlwaysHasADeviceAndUsesTheInstalledOneUntilItIsRemoved) {
    IAudioDevice& fallback = Audio::Current();
    NullAudioDevice mine;
    Audio::Install(&mine);
    EXPECT_EQ(&Audio::Current(), &mine);
    Audio::Current().PlayOneShot(Clip("Sound/up"));
    EXPECT_EQ(mine.oneShots().size(), 1u);
    // The device is a local whose address was installed, so it has to be removed before it goes
    // out of scope.
    Audio::Install(nullptr);
    EXPECT_EQ(&Audio::Current(), &fallback);
}

TEST(NullAudioDevice, RecordsTheMusicAndEveryOneShotItIsAskedToPlay) {
    NullAudioDevice device;
    EXPECT_FALSE(device.music().has_value());
    device.PlayMusic(Clip("Sound/bgm"));
    device.PlayMusic(Clip("Sound/bgm2"));
    EXPECT_EQ(device.music(), "Sound/bgm2") << "one music clip at a time";
    device.StopMusic();
    EXPECT_FALSE(device.music().has_value());

    device.PlayOneShot(Clip("Sound/up"));
    device.PlayOneShot(Clip("Sound/up"), 0.5f);
    ASSERT_EQ(device.oneShots().size(), 2u) << "one-shots play over each other";
    EXPECT_EQ(device.oneShots()[1].path, "Sound/up");
    // A one-shot asked for without a volume is recorded at full volume.
    EXPECT_EQ(device.oneShots()[0].volume, 1.0f);
    EXPECT_EQ(device.oneShots()[1].volume, 0.5f);
    device.ClearRecord();
    EXPECT_TRUE(device.oneShots().empty());
}

TEST(NullAudioDevice, ChannelVolumesStayBetweenZeroAndOneAndMutingLeavesThemAlone) {
    NullAudioDevice device;
    device.SetMusicVolume(1.5f);
    device.SetSoundVolume(-0.2f);
    // Out-of-range volumes are clamped to the nearest end: 1.5 becomes 1 and -0.2 becomes 0.
    EXPECT_EQ(device.musicVolume(), 1.0f);
    EXPECT_EQ(device.soundVolume(), 0.0f);
    device.SetSoundVolume(0.8f);
    device.SetSoundMuted(true);
    EXPECT_TRUE(device.soundMuted());
    EXPECT_FALSE(device.musicMuted());
    EXPECT_EQ(device.soundVolume(), 0.8f);
}

}  // namespace
}  // namespace engine
