/*
 * Checks the sound manager against an audio backend that records what it is asked to play. The
 * manager owns two AudioSource channels, one for looping music and one for overlapping one-shot
 * sounds, made on the first frame or earlier if a call needs them. Clips are found by short name
 * under "Sound/". Most tests use made-up clips with known lengths and move time on with
 * scene.Tick, on which the fade-in and the repeat guard depend; the last loads the game's own
 * clips.
 */
#include "game/foundation/SoundMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FoundationSceneTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/MemoryKeyValueStore.h"
#include "engine/data/Resources.h"
#include "game/foundation/AudioSource.h"
#include "game/foundation/LocalSave.h"
#include "game/foundation/SettingsMgr.h"

namespace {

using engine::Resources;

class SoundMgrTest : public foundation_testing::FoundationSceneTest {
protected:
    SoundMgrTest() {
        // The second value is the length in seconds; GetMusicLength is later compared with the 8.0
        // and 12.5 given here.
        Resources::AddAudio("Sound/click", 0.04f);
        Resources::AddAudio("Sound/coin", 0.26f);
        Resources::AddAudio("Sound/bgm", 8.0f);
        Resources::AddAudio("Sound/calm", 12.5f);
    }

    // Counts recorded one-shots by full path, so callers pass "Sound/click" although PlaySound
    // takes "click".
    int Plays(const std::string& path) const {
        int n = 0;
        for (const auto& shot : audio.oneShots())
            n += shot.path == path;
        return n;
    }

    SoundMgr& sound = SoundMgr::Instance();
};

TEST_F(SoundMgrTest, TheFirstFrameMakesAMusicChannelThatLoopsAndASoundChannel) {
    // Reaching the singleton makes its game object but no channels; those appear with the first
    // tick.
    EXPECT_EQ(sound.gameObject().childCount(), 0u);
    scene.Tick(0.1f);
    engine::GameObject* music = sound.gameObject().Find("musicBg");
    engine::GameObject* effects = sound.gameObject().Find("soundGo");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(music->GetComponent<AudioSource>(), sound.bgSource);
    EXPECT_EQ(effects->GetComponent<AudioSource>(), sound.soundSource);
    EXPECT_TRUE(sound.bgSource->loop());
    EXPECT_FALSE(sound.soundSource->loop());
    scene.Tick(0.1f);
    EXPECT_EQ(sound.gameObject().childCount(), 2u) << "made once";
}

// The game's tune starts with the first frame, comes in from silence, and holds in the background.
TEST_F(SoundMgrTest, TheTuneStartsSoftlyLoopsAndHoldsWhileTheGameIsInTheBackground) {
    scene.Tick(0.1f);
    EXPECT_EQ(audio.music(), "Sound/bgm");
    // One tick of 0.1 s leaves the fade below half volume, and ten more bring it to full.
    EXPECT_LT(audio.musicVolume(), 0.5f);
    for (int i = 0; i < 10; ++i)
        scene.Tick(0.1f);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 1.0f);
    scene.SendApplicationFocus(false);
    EXPECT_TRUE(audio.musicPaused());
    // Losing focus pauses the tune and keeps it as the current music, so regaining focus can
    // resume it.
    EXPECT_EQ(audio.music(), "Sound/bgm") << "held, not stopped";
    scene.SendApplicationFocus(true);
    EXPECT_FALSE(audio.musicPaused());
}

// The switch governs loudness and not playback: the tune is still the current music, but its
// volume is 0 on each of the ten frames, so the fade-in never lets it be heard.
TEST_F(SoundMgrTest, WithTheMusicSwitchOffTheTuneStaysSilent) {
    engine::MemoryKeyValueStore store;
    LocalSave::SetStore(&store);
    SettingsMgr::Instance().SetOpenMusic(false);
    for (int i = 0; i < 10; ++i) {
        scene.Tick(0.1f);
        EXPECT_FLOAT_EQ(audio.musicVolume(), 0.0f);
    }
    EXPECT_EQ(audio.music(), "Sound/bgm");
    // The store is a local variable, so LocalSave must drop its pointer before the test returns.
    LocalSave::SetStore(nullptr);
}

// A repeat after 0.05 s is held back and one after 0.12 s plays, so the guard lies somewhere
// between the two.
TEST_F(SoundMgrTest, TheSameSoundWithinTheRepeatGuardPlaysOnce) {
    sound.PlaySound("click");
    scene.Tick(0.05f);
    sound.PlaySound("click");
    EXPECT_EQ(Plays("Sound/click"), 1);
    sound.PlaySound("coin");
    EXPECT_EQ(Plays("Sound/coin"), 1) << "each sound has a guard of its own";

    scene.Tick(0.07f);  // 0.12 s after the first play, 0.07 s after the held-back one
    sound.PlaySound("click");
    EXPECT_EQ(Plays("Sound/click"), 2) << "a held-back call does not move the mark";
    // The record is keyed by the short name and holds the engine time of the last play that really
    // happened.
    EXPECT_DOUBLE_EQ(sound.playRecord["click"], engine::Time::time());
}

TEST_F(SoundMgrTest, SoundsPlayOnceAtFullVolumeOverEachOther) {
    sound.PlaySound("click");
    sound.PlaySound("coin");
    ASSERT_EQ(audio.oneShots().size(), 2u);
    EXPECT_EQ(audio.oneShots()[0].path, "Sound/click");
    EXPECT_EQ(audio.oneShots()[1].volume, 1.0f);
    // One-shots go through the sound channel and leave the music slot empty.
    EXPECT_FALSE(audio.music().has_value());
}

TEST_F(SoundMgrTest, MusicLoopsOnTheMusicChannelAndReportsItsLength) {
    // With no music playing yet the length is 0, so callers need no check of their own.
    EXPECT_EQ(sound.GetMusicLength(), 0.0f);
    sound.PlayMusic("bgm");
    EXPECT_EQ(audio.music(), "Sound/bgm");
    EXPECT_EQ(sound.GetMusicLength(), 8.0f);
    sound.PlayMusic("calm");
    EXPECT_EQ(audio.music(), "Sound/calm");
    EXPECT_EQ(sound.GetMusicLength(), 12.5f);
    EXPECT_TRUE(audio.oneShots().empty());
}

// The clip is loaded before the channel is touched, so a failed load leaves the current tune and
// its length as they were. Each missing clip logs one error, hence two in all.
TEST_F(SoundMgrTest, AMissingClipDoesNothingBeyondTheLoadError) {
    sound.PlayMusic("bgm");
    engine::LogCapture capture;
    sound.PlaySound("fanfare");
    sound.PlayMusic("waltz");
    EXPECT_TRUE(audio.oneShots().empty());
    EXPECT_EQ(audio.music(), "Sound/bgm") << "the music playing goes on";
    EXPECT_EQ(sound.GetMusicLength(), 8.0f);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Failed Load_Music from Sound/fanfare"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Failed Load_Music from Sound/waltz"));
}

struct VolumeCase {
    const char* what;
    void (*set)(SoundMgr&, float, bool);
    // Tells which channel the setter acts on; the loop uses it to pick the channel that must
    // change and the one that must not.
    bool music;
    float vol;
    bool close;
    float expected;
};

// Plain functions: a member-function pointer to SoundMgr trips the sanitizer's alignment check.
void SetSound(SoundMgr& m, float vol, bool close) {
    m.SetSoundVo(vol, close);
}
void SetMusic(SoundMgr& m, float vol, bool close) {
    m.SetMusicVol(vol, close);
}

const VolumeCase kVolumes[] = {
    {"sound closed", SetSound, false, 0.8f, true, 0.0f},
    {"sound open", SetSound, false, 0.8f, false, 0.8f},
    {"music closed", SetMusic, true, 0.6f, true, 0.0f},
    {"music open", SetMusic, true, 0.6f, false, 0.6f},
};

TEST_F(SoundMgrTest, ClosingAChannelMutesItWhateverTheVolume) {
    for (const VolumeCase& c : kVolumes) {
        SCOPED_TRACE(c.what);
        // Both channels go back to full so that one case cannot colour the next. No frame has run
        // yet, so these calls also bring the two sources into being before the pointers are read
        // below.
        sound.SetSoundVo(1.0f, false);
        sound.SetMusicVol(1.0f, false);
        c.set(sound, c.vol, c.close);
        AudioSource* changed = c.music ? sound.bgSource : sound.soundSource;
        AudioSource* other = c.music ? sound.soundSource : sound.bgSource;
        EXPECT_FLOAT_EQ(changed->volume(), c.expected);
        // The value is checked at the backend as well as on the source, since a source could hold
        // the right volume without passing it on.
        EXPECT_FLOAT_EQ(c.music ? audio.musicVolume() : audio.soundVolume(), c.expected);
        EXPECT_FLOAT_EQ(other->volume(), 1.0f);
        EXPECT_FLOAT_EQ(c.music ? audio.soundVolume() : audio.musicVolume(), 1.0f);
    }
}

// PlaySound makes the channels itself when no frame has run, and the first frame must then find
// them and not add two more children.
TEST_F(SoundMgrTest, ASoundAskedForBeforeTheFirstFrameStillPlays) {
    sound.PlaySound("coin");
    EXPECT_EQ(Plays("Sound/coin"), 1);
    scene.Tick(0.1f);
    EXPECT_EQ(sound.gameObject().childCount(), 2u) << "the first frame makes no second pair";
}

TEST_F(SoundMgrTest, TheGameSoundsAreShortSmallClipsAndTheTuneIsLong) {
    // The made-up clips share names with the real ones, so they are cleared before the game's
    // assets are put in place.
    Resources::Clear();
    UseGameAssets();
    struct Clip {
        const char* name;
        float minSeconds;
        float maxSeconds;
    };
    const Clip clips[] = {
        {"click", 0.01f, 0.2f},  {"coin", 0.05f, 0.5f},  {"up", 0.2f, 1.0f},
        {"refuse", 0.05f, 0.5f}, {"bgm", 60.0f, 120.0f},
    };
    for (const Clip& c : clips) {
        SCOPED_TRACE(c.name);
        auto clip = Resources::LoadAudio(std::string("Sound/") + c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->length, c.minSeconds);
        EXPECT_LE(clip->length, c.maxSeconds);
        // The tune is the one long clip: a minute and more of 16 kHz mono.
        const uintmax_t limit = c.name == std::string("bgm") ? 2'500'000u : 400u * 1024u;
        // The short clips must stay under 400 * 1024 = 409,600 bytes; the tune may take up to 2.5
        // million.
        EXPECT_LT(std::filesystem::file_size(clip->file), limit);
    }
}

}  // namespace
