/*
 * Drives the settings window with taps and checks the results a tap must have: the label on the
 * button, the number in the save and, for the two audio switches, the live volume of a sound
 * channel. The fixture starts the model and plays a few frames before a test opens the window.
 * Saved numbers are read straight from the in-memory store, so a change that stays inside the
 * settings manager fails. Volumes move only as frames are played, so checks on the music have to
 * play out its fade first.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/ui/Image.h"
#include "game/foundation/AudioSource.h"
#include "game/foundation/SettingsMgr.h"
#include "game/foundation/SoundMgr.h"
#include "game/ui/windows/SettingWindow.h"
#include "unit/game/ui/ProgressWindowTestBed.h"

namespace ui_test {
namespace {

class SettingWindowTest : public ProgressWindowTest {
protected:
    SettingWindowTest() {
        StartModel();
        Play(0.1f);  // the sound manager's channels
    }
    // The handler is static and outlives the fixture. Left in place, it would still refer to a
    // finished test's local counter and carry over into the next test.
    ~SettingWindowTest() override { SettingWindow::SetQuitHandler(nullptr); }
};

// The member pointers let one loop run the same checks on each switch. A null channel marks a
// switch with no volume to check.
struct SwitchCase {
    const char* key;
    SettingWindow::Toggle SettingWindow::*toggle;
    AudioSource* SoundMgr::*channel;  // the channel it mutes, or none
    bool fades;                       // the channel fades rather than switching in the same frame
};

// Sounds go silent at once; the music fades out over a fraction of a second and back in.
TEST_F(SettingWindowTest, EachSwitchFlipsItsStoredSettingAndMutesItsChannel) {
    const SwitchCase cases[] = {
        {"OpenMusic", &SettingWindow::music, &SoundMgr::bgSource, true},
        {"OpenSound", &SettingWindow::sound, &SoundMgr::soundSource, false},
        {"OpenVirate", &SettingWindow::vibrate, nullptr, false},
    };
    // Without this wait the music could still be quiet from its opening fade, and the "on its way
    // down" check would fail for the wrong reason.
    Play(SoundMgr::kFadeSeconds + 0.1f);  // the tune has come in
    SettingWindow& settings = Open<SettingWindow>();
    // Follows the channel pointer without a check, so call it only after testing c.channel for
    // null.
    auto volume = [](const SwitchCase& c) { return (SoundMgr::Instance().*c.channel)->volume(); };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.key);
        const SettingWindow::Toggle& toggle = settings.*c.toggle;
        EXPECT_EQ(TextOf(toggle.label), "ON");
        TapControl(toggle.button);
        // The fallback of -1 is neither on nor off, so a key that was never written fails here.
        EXPECT_EQ(store.GetInt(c.key, -1), 0);
        EXPECT_EQ(TextOf(toggle.label), "OFF");
        if (c.channel != nullptr) {
            if (c.fades) {
                EXPECT_GT(volume(c), 0.5f) << "on its way down";
                Play(SoundMgr::kFadeSeconds + 0.1f);
            }
            EXPECT_FLOAT_EQ(volume(c), 0.0f);
        }
        TapControl(toggle.button);
        EXPECT_EQ(store.GetInt(c.key, -1), 1);
        EXPECT_EQ(TextOf(toggle.label), "ON");
        if (c.channel != nullptr) {
            if (c.fades) {
                EXPECT_LT(volume(c), 0.5f) << "on its way up";
                Play(SoundMgr::kFadeSeconds + 0.1f);
            }
            EXPECT_FLOAT_EQ(volume(c), 1.0f);
        }
    }
    // The other switches were left alone.
    EXPECT_TRUE(SettingsMgr::Instance().OpenMusic());
    EXPECT_TRUE(SettingsMgr::Instance().OpenSound());
}

TEST_F(SettingWindowTest, TheFrameRateButtonGoesRoundSixtyThirtyAndTheBatterySaverAndKeepsIt) {
    store.SetInt("FrameRate", 30);
    SettingWindow& settings = Open<SettingWindow>();
    ASSERT_NE(settings.btnFrameRate, nullptr);
    EXPECT_EQ(TextOf(settings.frameRateLabel), "30 fps");
    // Starting from 30, three taps give 20, 60 and 30 again, so the step that wraps round is
    // covered too.
    const std::pair<int, const char*> round[] = {{20, "Battery saver"}, {60, "60 fps"}, {30, "30 fps"}};
    for (const auto& [stored, label] : round) {
        TapControl(settings.btnFrameRate);
        EXPECT_EQ(store.GetInt("FrameRate", -1), stored);
        EXPECT_EQ(TextOf(settings.frameRateLabel), label);
    }
}

TEST_F(SettingWindowTest, TheWindowShowsTheStoredSwitchesAndTheGameStartsWithThem) {
    SettingsMgr::Instance().SetOpenSound(false);
    SettingWindow& settings = Open<SettingWindow>();
    EXPECT_EQ(TextOf(settings.sound.label), "OFF");
    EXPECT_EQ(TextOf(settings.music.label), "ON");
    EXPECT_NE(settings.sound.face->color(), settings.music.face->color()) << "off looks different";
    // A sound manager made afterwards (the next start) comes up with the effects muted.
    engine::GameObject& next = scene.CreateObject("Launch");
    // The checks below use this reference, not SoundMgr::Instance(), so they surely read the new
    // manager.
    SoundMgr& sound = next.AddComponent<SoundMgr>();
    Play(0.1f);
    ASSERT_NE(sound.soundSource, nullptr);
    EXPECT_FLOAT_EQ(sound.soundSource->volume(), 0.0f);
    Play(SoundMgr::kFadeSeconds + 0.1f);
    EXPECT_FLOAT_EQ(sound.bgSource->volume(), 1.0f);
}

TEST_F(SettingWindowTest, RateUsAsksForTheStoreRatingAndQuitNeedsAPlatformThatQuits) {
    SettingWindow& settings = Open<SettingWindow>();
    TapControl(settings.btnRate);
    EXPECT_EQ(InterfaceHooks::Count(InterfaceHooks::Kind::StoreRating), 1);
    EXPECT_FALSE(settings.btnQuit->gameObject().activeSelf()) << "nothing to quit to";

    int quits = 0;
    SettingWindow::SetQuitHandler([&quits] { ++quits; });
    // The button was hidden when the window opened without a handler, so the window is opened
    // afresh now that there is one.
    Mgr().CloseWindow<SettingWindow>();
    Play(0.5f);
    Open<SettingWindow>();
    TapControl(settings.btnQuit);
    EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace ui_test
