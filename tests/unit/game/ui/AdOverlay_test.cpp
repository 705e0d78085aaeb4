/*
 * Drives the full-screen ad panel with a simulated ad network over the real main window, one
 * hand-run frame at a time. An ad is loaded and shown on the network, and the following frame lets
 * the overlay pick up its state; the tests then read the panel's parts by path and ask the click
 * finder what a player could really hit. Closing runs the other way: a tap on the panel's button
 * reaches the network at once, and the panel goes with the next frame.
 */
#include "game/ui/hud/AdOverlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ClickTarget.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "game/ads/SimulatedAdNetwork.h"
#include "game/foundation/Util.h"
#include "game/ui/hud/MainWindow.h"
#include "unit/game/ui/WindowTestBed.h"

namespace ui_test {
namespace {

struct EventLog : AdNetworkListener {
    void Post(AdNetworkEvent event) override { kinds.push_back(event.kind); }
    std::vector<AdNetworkEventKind> kinds;
};

// With no init or load delay, an ad can be shown straight after its load call. The expected texts
// and bar fills below are worked out from the 15 second length and the 5 second wait.
SimulatedAdNetworkConfig Quick(bool closeAtEnd) {
    SimulatedAdNetworkConfig config;
    config.initDelay = 0.0f;
    config.loadDelay = 0.0f;
    config.showTime = 15.0f;
    config.interstitialCloseAfter = 5.0f;
    config.closeAtEnd = closeAtEnd;
    return config;
}

// The real interface root and main window under the overlay, and a simulated network whose ads load at once.
class AdOverlayTest : public WindowTest {
protected:
    explicit AdOverlayTest(bool closeAtEnd = true) : network(Quick(closeAtEnd)) {
        network.Initialize(events);
        overlay = &AdOverlay::Instance();
        overlay->SetNetwork(&network);
        Mgr().OpenWindow<MainWindow>();
        Frame();
    }

    // The network moves first, so the scene's behaviours see the ad state of this same frame, and
    // layout comes last, so that clicks are tested against up-to-date rectangles.
    void Frame(float dt = 0.02f) {
        network.Pump(dt);
        scene.Tick(dt);
        engine::UiLayout::Update();
    }
    void Wait(float seconds) {
        // The small slack absorbs the rounding in the summed steps, which could otherwise add a
        // frame: one second is 50 frames.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.02f)
            Frame();
    }
    void ShowAd(AdFormat format) {
        network.Load(format);
        network.Show(format);
        Frame();
    }

    template <class T>
    T* Part(std::string_view path) {
        return overlay->panel() != nullptr ? Util::GetChildControl<T>(overlay->panel(), path) : nullptr;
    }
    std::string TextOf(std::string_view path) {
        const engine::Text* text = Part<engine::Text>(path);
        return text != nullptr ? text->text() : "<none>";
    }
    engine::GameObject& CloseControl() {
        // Needs a panel that already exists, so call it only after ShowAd.
        return Part<engine::Button>(AdOverlay::kBtnClosePath)->gameObject();
    }
    // The collect button, shown as it is once production runs.
    static engine::GameObject& Collect() {
        engine::GameObject& button = MainWindow::Instance()->btnCollect->gameObject();
        button.SetActive(true);
        return button;
    }

    // Declared before the network, which is handed a reference to it, so that it is destroyed
    // after the network.
    EventLog events;
    SimulatedAdNetwork network;
    AdOverlay* overlay = nullptr;
};

// Here the ad stays up when its time is over, which leaves the finished state on screen to be
// checked.
class AdOverlayThatStaysTest : public AdOverlayTest {
protected:
    AdOverlayThatStaysTest() : AdOverlayTest(false) {}
};

// A banner is not a full-screen ad, so even after a second of frames no panel has been created.
TEST_F(AdOverlayTest, NothingIsMadeOrCoveredWhileNoFullScreenAdRuns) {
    network.Load(AdFormat::Banner);
    network.Show(AdFormat::Banner);
    Wait(1.0f);
    EXPECT_EQ(overlay->panel(), nullptr);
    EXPECT_FALSE(overlay->shown());
    EXPECT_TRUE(engine::FindClickTarget(Collect()).reachable);
}

TEST_F(AdOverlayTest, AnInterstitialCoversEveryWindowAndOffersItsCloseOnlyAfterFiveSeconds) {
    ShowAd(AdFormat::Interstitial);
    ASSERT_TRUE(overlay->shown());
    EXPECT_EQ(TextOf(AdOverlay::kTitlePath), "Advertisement");
    EXPECT_EQ(TextOf(AdOverlay::kCountdownPath), "15 s");
    const engine::ClickCheck collect = engine::FindClickTarget(Collect());
    EXPECT_FALSE(collect.reachable);
    // The reason tells a button under the panel from one that is unreachable for some other cause.
    EXPECT_NE(collect.reason.find("covered"), std::string::npos) << collect.reason;
    EXPECT_FALSE(CloseControl().activeInHierarchy());

    // With the frame inside ShowAd about 5.12 s have passed, so roughly 9.9 of the 15 s remain and
    // the close button is out.
    Wait(5.1f);
    EXPECT_EQ(TextOf(AdOverlay::kCountdownPath), "10 s");
    EXPECT_NEAR(Part<engine::Image>(AdOverlay::kBarFillPath)->fillAmount(), 9.9f / 15.0f, 0.01f);
    const engine::ClickCheck close = engine::FindClickTarget(CloseControl());
    ASSERT_TRUE(close.reachable) << close.reason;
    Tap(close.screenPoint);
    // No frame has run since the tap, so the click itself must have closed the ad on the network.
    EXPECT_FALSE(network.Screen()->fullScreen);
    EXPECT_EQ(events.kinds.back(), AdNetworkEventKind::Closed);
    Frame();
    EXPECT_FALSE(overlay->shown());
    EXPECT_TRUE(engine::FindClickTarget(Collect()).reachable);
}

TEST_F(AdOverlayTest, AnAdThatRunsToItsEndTakesThePanelAwayWithIt) {
    ShowAd(AdFormat::Interstitial);
    // About 14.92 s in, the ad is just short of its end; the further 0.2 s carry it past 15.
    Wait(14.9f);
    EXPECT_TRUE(overlay->shown());
    Wait(0.2f);
    EXPECT_FALSE(overlay->shown());
}

TEST_F(AdOverlayThatStaysTest, ARewardedVideoMayBeClosedAtOnceAndSaysWhenTheRewardIsEarned) {
    ShowAd(AdFormat::Rewarded);
    EXPECT_EQ(TextOf(AdOverlay::kTitlePath), "Rewarded video");
    EXPECT_EQ(Part<engine::Image>(AdOverlay::kIconPath)->sprite(), "Atlas/UI/trophy");
    EXPECT_EQ(TextOf(AdOverlay::kMessagePath), "Watch to the end for your reward");
    EXPECT_TRUE(engine::FindClickTarget(CloseControl()).reachable);

    Wait(15.1f);
    ASSERT_TRUE(overlay->shown());  // this network waits for the player to close it
    EXPECT_EQ(TextOf(AdOverlay::kMessagePath), "Reward earned!");
    EXPECT_EQ(TextOf(AdOverlay::kCountdownPath), "Done");
    EXPECT_FLOAT_EQ(Part<engine::Image>(AdOverlay::kBarFillPath)->fillAmount(), 0.0f);
    Tap(engine::FindClickTarget(CloseControl()).screenPoint);
    Frame();
    EXPECT_FALSE(overlay->shown());
}

// No frame falls between the two ads, so the overlay never sees a gap. A panel that reset only on
// being hidden would keep "Done", the empty bar and the visible close button.
TEST_F(AdOverlayThatStaysTest, TheNextAdStartsItsOwnCountdownAndLook) {
    ShowAd(AdFormat::Rewarded);
    Wait(15.1f);
    Tap(engine::FindClickTarget(CloseControl()).screenPoint);
    // The next ad comes within the same frame as the close.
    ShowAd(AdFormat::Interstitial);
    ASSERT_TRUE(overlay->shown());
    EXPECT_EQ(TextOf(AdOverlay::kTitlePath), "Advertisement");
    EXPECT_EQ(TextOf(AdOverlay::kCountdownPath), "15 s");
    EXPECT_NEAR(Part<engine::Image>(AdOverlay::kBarFillPath)->fillAmount(), 1.0f, 0.01f);
    EXPECT_FALSE(CloseControl().activeInHierarchy());
}

TEST_F(AdOverlayTest, WithoutAnAdHandlerThereIsNothingToDrawAndNothingGoesWrong) {
    overlay->SetNetwork(nullptr);
    Wait(0.5f);
    // Called directly, since without a panel there is no button to tap; it must cope with having
    // no network.
    overlay->OnCloseClick();
    EXPECT_EQ(overlay->panel(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace ui_test
