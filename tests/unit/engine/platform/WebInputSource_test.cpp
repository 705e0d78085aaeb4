/*
 * Calls a WebInputSource the way a page's event callbacks would and checks the input events it
 * queues. Mouse, touch, key and back calls are turned into events at once, with positions put
 * through the mapping, and wait until Poll hands them over. The mouse and the fingers share a
 * single pointer, so who holds it decides which calls count.
 */
#include "engine/platform/web/WebInputSource.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Type = InputEvent::Type;

// Polls into a fresh vector, so the result holds only what was queued since the last poll.
std::vector<InputEvent> Polled(WebInputSource& input) {
    std::vector<InputEvent> out;
    input.Poll(out);
    return out;
}

class WebInputSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A page of 900 x 800 CSS pixels on a screen of twice the density: the 9:16 picture is 450 wide in
        // the middle, with bars of 225 on either side.
        input.SetMapping(PointerMapping({900, 800}, {1800, 1600}, {720, 1280}));
    }
    WebInputSource input;
};

// The picture starts 225 pixels from the left and scales by 1.6, so (675, 0) becomes (675 - 225) *
// 1.6 = 720 and (800 - 0) * 1.6 = 1280, with y counted up from the bottom.
TEST_F(WebInputSourceTest, TheMainMouseButtonIsThePointerInDesignPixels) {
    input.MouseDown(0, 450, 400);  // the page's centre
    input.MouseMove(675, 0);       // the picture's top-right corner
    input.MouseUp(0, 675, 0);
    const std::vector<InputEvent> events = Polled(input);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, Type::PointerDown);
    EXPECT_NEAR(events[0].position.x, 360.0f, 0.01f);
    EXPECT_NEAR(events[0].position.y, 640.0f, 0.01f);
    EXPECT_EQ(events[1].type, Type::PointerMove);
    EXPECT_NEAR(events[2].position.x, 720.0f, 0.01f);
    EXPECT_NEAR(events[2].position.y, 1280.0f, 0.01f);
    EXPECT_TRUE(Polled(input).empty()) << "a poll empties the queue";
}

// A move counts only while the pointer is held, so hovering over the page queues nothing. The
// right button neither presses nor releases the pointer.
TEST_F(WebInputSourceTest, OtherButtonsAndMovesWithNothingHeldAreNoInput) {
    input.MouseMove(450, 400);
    input.MouseDown(2, 450, 400);  // the right button
    input.MouseUp(2, 450, 400);
    EXPECT_TRUE(Polled(input).empty());
}

// Of six calls only the three of finger 7 count. Its last position is (460 - 225) * 1.6 = 376
// across.
TEST_F(WebInputSourceTest, TheFirstFingerOwnsThePointerUntilItLifts) {
    input.Touch(7, WebInputSource::TouchPhase::Start, 450, 400);
    input.Touch(8, WebInputSource::TouchPhase::Start, 300, 300);  // a second finger: ignored
    input.MouseDown(0, 300, 300);                                 // and the mouse meanwhile
    input.Touch(7, WebInputSource::TouchPhase::Move, 460, 400);
    input.Touch(8, WebInputSource::TouchPhase::End, 300, 300);
    input.Touch(7, WebInputSource::TouchPhase::End, 460, 400);
    const std::vector<InputEvent> events = Polled(input);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, Type::PointerDown);
    EXPECT_EQ(events[1].type, Type::PointerMove);
    EXPECT_EQ(events[2].type, Type::PointerUp);
    EXPECT_NEAR(events[2].position.x, 376.0f, 0.01f);
}

// The result of Key tells whether the game takes the key, not whether an event was queued: a
// repeat is true without an event, so that the browser does not act on it either.
TEST_F(WebInputSourceTest, KeysAreNamedAndRepeatsDropped) {
    EXPECT_TRUE(input.Key("KeyF", "f", true, false));
    EXPECT_TRUE(input.Key("KeyF", "f", true, true));  // held: taken, but no second press
    EXPECT_TRUE(input.Key("KeyF", "f", false, false));
    EXPECT_FALSE(input.Key("MetaLeft", "Meta", true, false))
        << "a key the game has no name for is the page's";
    const std::vector<InputEvent> events = Polled(input);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, Type::KeyDown);
    EXPECT_EQ(events[0].key, "f");
    EXPECT_EQ(events[1].type, Type::KeyUp);
}

// Going back is a single call with no release to follow, so it queues both press and release;
// otherwise escape would stay held.
TEST_F(WebInputSourceTest, TheBrowsersBackNavigationIsTheBackKey) {
    input.Back();
    const std::vector<InputEvent> events = Polled(input);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, Type::KeyDown);
    EXPECT_EQ(events[0].key, "escape");
    EXPECT_EQ(events[1].type, Type::KeyUp);
    EXPECT_EQ(events[1].key, "escape");
}

}  // namespace
}  // namespace engine
