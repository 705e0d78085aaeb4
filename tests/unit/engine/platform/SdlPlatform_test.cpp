/*
 * Runs SdlPlatform against a real window: opening, drawing and saving a frame, resizing, going to
 * the background and quitting. The fixture opens one platform per test, and Frame plays one turn
 * of a game loop, polling input before it collects and draws. Window events are either caused
 * through SDL or put in its queue by Push, and take effect at the next poll. Tests that count
 * focus changes first install an event filter, so that only their own events are counted. The last
 * test needs no display, as it hides the display from SdlWindow.
 */
#include "engine/platform/SdlPlatform.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <vector>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/UiDraw.h"
#include "engine/ui/UiDrawList.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// A real window under the display (Xvfb in the test run); skipped where there is none.
class SdlPlatformTest : public ::testing::Test {
protected:
    // A skip or a failed ASSERT here keeps the test body from running, so the tests may use
    // platform without a null check. The dummy audio driver has to be chosen before Open, so that
    // no sound device is needed.
    void SetUp() override {
        if (!SdlWindow::DisplayAvailable()) GTEST_SKIP() << "no display to open a window on";
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        platform = SdlPlatform::Open(options, error);
        ASSERT_TRUE(platform) << error;
    }

    // Poll comes first so that a resize or focus change already queued is applied before anything
    // is drawn. Collect fills records from the scene, and both draw calls then read them.
    void Frame() {
        std::vector<InputEvent> events;
        platform->input().Poll(events);
        IRenderer& renderer = platform->renderer();
        UiDrawList::Collect(scene, records);
        renderer.BeginFrame();
        renderer.DrawScene(scene, records);
        renderer.DrawInterface(records);
        renderer.EndFrame();
    }

    // SDL_PushEvent copies the event, so the local may go out of scope. It also runs the event
    // filter, which reads the mark in data1; without a mark, a focus or visibility event is
    // dropped while OnlyPushedFocus is installed.
    void Push(Uint8 windowEvent, Sint32 data = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        e.window.data1 = data;
        e.window.windowID = SDL_GetWindowID(platform->window().handle());
        SDL_PushEvent(&e);
    }

    SdlPlatformOptions options;
    std::unique_ptr<SdlPlatform> platform;
    Scene scene;
    UiDrawRecords records;
};

// 450 x 800 has the same 9:16 shape as the design, so the letterbox leaves no bars and equals the
// drawable size.
TEST_F(SdlPlatformTest, OpensAPortraitWindowWhosePictureFillsItsDrawable) {
    const glm::ivec2 points = platform->window().size();
    EXPECT_EQ(points, glm::ivec2(450, 800));
    EXPECT_STREQ(SDL_GetWindowTitle(platform->window().handle()), "Stackworks");
    EXPECT_TRUE(SDL_GetWindowFlags(platform->window().handle()) & SDL_WINDOW_RESIZABLE);
    const Letterbox& box = platform->input().mapping().letterbox();
    EXPECT_EQ(glm::ivec2(box.width, box.height), platform->window().drawableSize());
}

TEST_F(SdlPlatformTest, AFrameEndedIsOnScreenAndCanBeSavedAsAPicture) {
    Frame();
    test_support::TempDir dir;
    // The path goes into a temporary folder, and the size check catches a file that was created
    // but left empty.
    ASSERT_TRUE(platform->renderer().SaveScreenshot((dir / "frame.png").string()));
    EXPECT_GT(std::filesystem::file_size(dir / "frame.png"), 0u);
}

TEST_F(SdlPlatformTest, AResizeReachesThePointerMappingAtTheNextPoll) {
    SDL_SetWindowSize(platform->window().handle(), 900, 800);
    // The window system answers asynchronously; give it a few frames.
    for (int i = 0; i < 50 && platform->window().size().x != 900; ++i) {
        SDL_Delay(10);
        Frame();
    }
    // The loop can end as soon as the window reports its new size; one more poll makes sure the
    // mapping has followed.
    Frame();
    ASSERT_EQ(platform->window().size(), glm::ivec2(900, 800));
    const Letterbox& box = platform->input().mapping().letterbox();
    EXPECT_EQ(box.height, platform->window().drawableSize().y);
    EXPECT_LT(box.width, platform->window().drawableSize().x);  // bars left and right
    // The picture is 800 * 9 / 16 = 450 points wide in the middle of 900, so the window's centre
    // (450, 400) is still the design's centre (360, 640). The tolerance of one design pixel leaves
    // room for rounding.
    const glm::vec2 centre = platform->input().mapping().FromWindowPoint({450, 400});
    EXPECT_NEAR(centre.x, 360.0f, 1.0f);
    EXPECT_NEAR(centre.y, 640.0f, 1.0f);
}

// Marks the background events a test pushes; the display's own (other test windows come and go on it) are
// dropped.
constexpr Sint32 kPushedByTest = 0x5eed;

// SDL drops an event when its filter returns 0 and queues it on 1. Only the six kinds that change
// visibility or focus need the mark; others, such as a close or a resize, pass untouched.
int OnlyPushedFocus(void*, SDL_Event* event) {
    if (event->type != SDL_WINDOWEVENT) return 1;
    const Uint8 what = event->window.event;
    if (what != SDL_WINDOWEVENT_MINIMIZED && what != SDL_WINDOWEVENT_RESTORED &&
        what != SDL_WINDOWEVENT_SHOWN && what != SDL_WINDOWEVENT_HIDDEN &&
        what != SDL_WINDOWEVENT_FOCUS_LOST && what != SDL_WINDOWEVENT_FOCUS_GAINED) {
        return 1;
    }
    return event->window.data1 == kPushedByTest ? 1 : 0;
}

TEST_F(SdlPlatformTest, GoingToTheBackgroundIsReportedOnceEachAndTheCloseControlAsksToQuit) {
    SDL_SetEventFilter(OnlyPushedFocus, nullptr);
    // Works off what the display queued while the window opened, before the handler that counts
    // changes is set.
    Frame();
    std::vector<bool> focus;
    platform->SetFocusHandler([&](bool f) { focus.push_back(f); });
    EXPECT_TRUE(platform->focused());  // a window starts focused
    // Five events make two changes: the first SHOWN finds the window already showing, and
    // MINIMIZED followed by HIDDEN counts as leaving once.
    for (Uint8 what : {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN,
                       SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN}) {
        Push(what, kPushedByTest);
    }
    Frame();
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    // The loop of a game in the background handles window events without a frame.
    Push(SDL_WINDOWEVENT_MINIMIZED, kPushedByTest);
    // Window events have to be handled here without Frame, or a game that stops drawing in the
    // background would never learn that it is back.
    platform->PollWindowEvents();
    SDL_SetEventFilter(nullptr, nullptr);
    EXPECT_FALSE(platform->focused());
    EXPECT_EQ(focus, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(platform->quitRequested());
    Push(SDL_WINDOWEVENT_CLOSE);
    Frame();
    EXPECT_TRUE(platform->quitRequested());
}

// The game is in front only while its window is on screen and has the keyboard; a window behind another
// one is in the background yet still shows (its frames are drawn).
TEST_F(SdlPlatformTest, AWindowWithoutTheKeyboardIsInTheBackgroundButStillShows) {
    // The platform keeps visibility and keyboard focus apart and calls the game focused only when
    // both hold. The handler hears of a change in that combined value, so seven steps give four
    // reports.
    SDL_SetEventFilter(OnlyPushedFocus, nullptr);
    Frame();
    std::vector<bool> focus;
    platform->SetFocusHandler([&](bool f) { focus.push_back(f); });
    struct Step {
        Uint8 event;
        bool focused;
        bool visible;
    };
    // The last two steps show why both are remembered: the keyboard gained while minimized changes
    // nothing yet, but makes the restore bring the game straight to the front.
    const Step steps[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, false, true}, {SDL_WINDOWEVENT_MINIMIZED, false, false},
        {SDL_WINDOWEVENT_RESTORED, false, true},   {SDL_WINDOWEVENT_FOCUS_GAINED, true, true},
        {SDL_WINDOWEVENT_MINIMIZED, false, false}, {SDL_WINDOWEVENT_FOCUS_GAINED, false, false},
        {SDL_WINDOWEVENT_RESTORED, true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.event));
        Push(step.event, kPushedByTest);
        Frame();
        EXPECT_EQ(platform->focused(), step.focused);
        EXPECT_EQ(platform->visible(), step.visible);
    }
    SDL_SetEventFilter(nullptr, nullptr);
    EXPECT_EQ(focus, (std::vector<bool>{false, true, false, true}));
}

TEST_F(SdlPlatformTest, APlatformCanBeOpenedAgainAfterTheFirstIsGone) {
    // Destroys the first platform before the second opens. Assigning the result of Open directly
    // would keep the old one alive until the new one existed.
    platform.reset();
    std::string error;
    platform = SdlPlatform::Open(options, error);
    ASSERT_TRUE(platform) << error;
    Frame();
}

TEST(SdlWindow, WithoutADisplayOpeningSaysSoInsteadOfDrawingOffScreen) {
    const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    // Holds copies of the values, since the pointer from getenv need not survive unsetenv.
    // Variables that were not set are not saved and so stay unset afterwards.
    std::vector<std::pair<const char*, std::string>> saved;
    for (const char* name : names) {
        if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
        ::unsetenv(name);
    }
    std::string error;
    // These checks are EXPECT and not ASSERT, so that a failure still reaches the loop that
    // restores the environment for later tests.
    EXPECT_FALSE(SdlWindow::DisplayAvailable());
    EXPECT_EQ(SdlWindow::Open({}, error), nullptr);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    for (const auto& [name, value] : saved)
        ::setenv(name, value.c_str(), 1);
}

}  // namespace
}  // namespace engine
