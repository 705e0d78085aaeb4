/*
 * Feeds hand-built SDL events to an SdlInputSource and checks the engine input that comes out.
 * Small builders fill one SDL_Event each, the fixture gives the source a fixed pointer mapping,
 * and Feed passes a batch through Handle in order and returns what was appended. Pointer and key
 * events come back as InputEvents, while window and quit events go to callbacks set with
 * SetHandlers and leave the output empty. The source keeps its state between events, so the order
 * within a batch matters.
 */
#include "engine/platform/SdlInputSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using Type = InputEvent::Type;

// SDL_Event is a union, so the type has to match the member that is filled in. The defaults
// describe a left click of an ordinary mouse; a test passes SDL_TOUCH_MOUSEID as which to get an
// event SDL made up from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// Unlike the mouse builders, x and y are shares of the window from 0 to 1, counted from its top
// left corner, not points.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class SdlInputSourceTest : public ::testing::Test {
protected:
    SdlInputSourceTest() {
        // A 450 x 800 window shows the 720 x 1280 design at 1.6 design pixels per point.
        source.SetMapping(PointerMapping({450, 800}, {450, 800}, {720, 1280}));
    }

    // One output vector collects the whole batch, so a test sees the events in the order they were
    // made. The source outlives the call: a finger or button still held at the end of a batch is
    // still held in the next.
    std::vector<InputEvent> Feed(std::initializer_list<SDL_Event> sdl) {
        std::vector<InputEvent> out;
        for (const SDL_Event& e : sdl)
            source.Handle(e, out);
        return out;
    }

    SdlInputSource source;
};

// Design y counts up from the bottom while SDL's counts down from the top. The press at (100, 700)
// becomes 100 * 1.6 = 160 across and (800 - 700) * 1.6 = 160 up.
TEST_F(SdlInputSourceTest, TheLeftMouseButtonIsThePointerInDesignPixels) {
    auto out = Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 700), MouseMotion(225, 400),
                     MouseButton(SDL_MOUSEBUTTONUP, 225, 400)});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].type, Type::PointerDown);
    EXPECT_FLOAT_EQ(out[0].position.x, 160.0f);
    EXPECT_FLOAT_EQ(out[0].position.y, 160.0f);
    EXPECT_EQ(out[1].type, Type::PointerMove);
    EXPECT_FLOAT_EQ(out[1].position.x, 360.0f);
    EXPECT_FLOAT_EQ(out[1].position.y, 640.0f);
    EXPECT_EQ(out[2].type, Type::PointerUp);
}

// SDL can report a touch a second time as a mouse event. If both were taken, one tap would press
// the pointer twice, so the source goes by the mouse id as well as the button.
TEST_F(SdlInputSourceTest, OtherButtonsAndMouseEventsMadeUpFromTouchesAreSkipped) {
    auto out = Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT),
                     MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                     MouseMotion(20, 20, SDL_TOUCH_MOUSEID),
                     MouseButton(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(out.empty());
}

// Finger 4 lands first and owns the pointer, so all three events of finger 5 vanish. The move to
// (0.25, 0.75) gives 0.25 * 720 = 180 and (1 - 0.75) * 1280 = 320.
TEST_F(SdlInputSourceTest, TheFirstFingerIsThePointerAtItsPlaceOnTheWindow) {
    auto out = Feed({Finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f),
                     Finger(SDL_FINGERMOTION, 5, 0.2f, 0.2f), Finger(SDL_FINGERMOTION, 4, 0.25f, 0.75f),
                     Finger(SDL_FINGERUP, 5, 0.2f, 0.2f), Finger(SDL_FINGERUP, 4, 0.25f, 0.75f)});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].type, Type::PointerDown);
    EXPECT_FLOAT_EQ(out[0].position.x, 360.0f);
    EXPECT_FLOAT_EQ(out[0].position.y, 640.0f);
    EXPECT_EQ(out[1].type, Type::PointerMove);
    EXPECT_FLOAT_EQ(out[1].position.x, 180.0f);
    EXPECT_FLOAT_EQ(out[1].position.y, 320.0f);
    EXPECT_EQ(out[2].type, Type::PointerUp);
}

// Six key events leave three: the two repeats add nothing, and caps lock yields no event at all.
TEST_F(SdlInputSourceTest, KeysArriveByNameOnceEvenWhileTheyRepeat) {
    auto out = Feed({Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYDOWN, SDLK_ESCAPE, 1),
                     Key(SDL_KEYDOWN, SDLK_ESCAPE, 1), Key(SDL_KEYUP, SDLK_ESCAPE),
                     Key(SDL_KEYDOWN, SDLK_CAPSLOCK), Key(SDL_KEYDOWN, SDLK_a)});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].type, Type::KeyDown);
    EXPECT_EQ(out[0].key, "escape");
    EXPECT_EQ(out[1].type, Type::KeyUp);
    EXPECT_EQ(out[1].key, "escape");
    EXPECT_EQ(out[2].key, "a");
}

TEST_F(SdlInputSourceTest, WindowEventsReachTheirHandlersAndAreNotInput) {
    int closes = 0;
    int resizes = 0;
    std::vector<bool> focus;
    source.SetHandlers({[&] { ++closes; }, [&](bool f) { focus.push_back(f); }, [&] { ++resizes; }, nullptr});
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    auto out = Feed({Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED),
                     Window(SDL_WINDOWEVENT_HIDDEN), Window(SDL_WINDOWEVENT_SHOWN),
                     Window(SDL_WINDOWEVENT_MAXIMIZED), Window(SDL_WINDOWEVENT_SIZE_CHANGED),
                     Window(SDL_WINDOWEVENT_DISPLAY_CHANGED), Window(SDL_WINDOWEVENT_CLOSE), quit,
                     Window(SDL_WINDOWEVENT_MOVED)});
    EXPECT_TRUE(out.empty());
    // SDL_WINDOWEVENT_CLOSE and SDL_QUIT both run the close handler, so one batch holding both
    // calls it twice.
    EXPECT_EQ(closes, 2);
    // A change of display counts as a resize too, next to the change of size itself.
    EXPECT_EQ(resizes, 2);
    // Minimized and hidden report false; restored, shown and maximized report true. The source
    // passes on each event without comparing it to the last, hence the two trues in a row. The
    // move reaches no handler.
    EXPECT_EQ(focus, (std::vector<bool>{false, true, false, true, true}));
}

// Turning to another window is reported apart from leaving the screen: the window still shows.
TEST_F(SdlInputSourceTest, KeyboardFocusIsReportedApartFromShowingAndHiding) {
    std::vector<bool> shown;
    std::vector<bool> keyboard;
    // The handlers are given by position: close, shown or hidden, resize, keyboard focus. Those
    // left null are skipped.
    source.SetHandlers(
        {nullptr, [&](bool s) { shown.push_back(s); }, nullptr, [&](bool f) { keyboard.push_back(f); }});
    Feed({Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(keyboard, (std::vector<bool>{false, true}));
}

// A source whose handlers were never set must take these events without calling an empty function,
// and still report no input.
TEST_F(SdlInputSourceTest, WindowEventsWithoutHandlersAreHarmless) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(
        Feed({quit, Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_SIZE_CHANGED)}).empty());
}

}  // namespace
}  // namespace engine
