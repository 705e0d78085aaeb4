/*
 * Feeds scripted pointer, key and wheel events to Input and checks what it reports frame by frame.
 * A test queues events on the script, advances one frame with Step or Input::Update, and then
 * reads the getters. One update may leave events waiting for later frames, so the number of
 * updates is part of what is tested. Input is static and shared by all tests, so the fixture
 * resets it before and after each one.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/input/ScriptedInputSource.h"

namespace engine {
namespace {

// What Input reports in one frame.
struct Frame {
    bool down;
    bool held;
    bool up;
    glm::vec2 position;

    friend bool operator==(const Frame&, const Frame&) = default;
};

// The values follow the order of Frame's fields: down, held, up, position. Each call uses up one
// frame, so calling it twice never checks the same frame twice.
Frame Step() {
    Input::Update();
    return {Input::GetPointerDown(), Input::GetPointer(), Input::GetPointerUp(), Input::pointerPosition()};
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Frame.
// Without it a failed comparison would print raw bytes.
void PrintTo(const Frame& f, std::ostream* os) {
    *os << "{down " << f.down << " held " << f.held << " up " << f.up << " at " << f.position.x << ","
        << f.position.y << "}";
}

class InputTest : public ::testing::Test {
protected:
    InputTest() {
        Input::Reset();
        Input::SetSource(&script);
    }
    // The body runs before script is destroyed, so Input is reset while its source still exists.
    ~InputTest() override { Input::Reset(); }

    ScriptedInputSource script;
};

TEST_F(InputTest, APressIsDownOnceHeldUntilReleasedAndUpOnce) {
    script.PressAt({10, 20});
    EXPECT_EQ(Step(), (Frame{true, true, false, {10, 20}}));
    script.MoveTo({30, 40});
    EXPECT_EQ(Step(), (Frame{false, true, false, {30, 40}}));
    EXPECT_EQ(Step(), (Frame{false, true, false, {30, 40}}));
    script.ReleaseAt({35, 45});
    EXPECT_EQ(Step(), (Frame{false, false, true, {35, 45}}));
    // The up edge lasts one frame, while the position stays where the release left it.
    EXPECT_EQ(Step(), (Frame{false, false, false, {35, 45}}));
}

TEST_F(InputTest, EventsQueuedTogetherAreSpreadSoEachFrameSeesAtMostOneChange) {
    // A tap, a drag and a second tap queued at once, as a script or a fast finger would.
    script.TapAt({1, 1});
    script.PressAt({2, 2});
    script.MoveTo({3, 3});
    script.MoveTo({4, 4});
    script.ReleaseAt({5, 5});
    script.MoveTo({6, 6});
    // Seven events take five frames. The tap is split into a press and a release, the moves to 3
    // and 4 are absorbed by the release at 5, and the move to 6 waits for a frame of its own.
    EXPECT_EQ(Step(), (Frame{true, true, false, {1, 1}}));
    EXPECT_EQ(Step(), (Frame{false, false, true, {1, 1}}));
    EXPECT_EQ(Step(), (Frame{true, true, false, {2, 2}}));
    EXPECT_EQ(Step(), (Frame{false, false, true, {5, 5}})) << "moves before a release are taken with it";
    EXPECT_TRUE(Input::HasPendingEvents());
    EXPECT_EQ(Step(), (Frame{false, false, false, {6, 6}}));
    EXPECT_FALSE(Input::HasPendingEvents());
}

TEST_F(InputTest, ARepeatedPressOrAStrayReleaseChangesNothingButThePosition) {
    script.ReleaseAt({1, 1});
    EXPECT_EQ(Step(), (Frame{false, false, false, {1, 1}}));
    script.PressAt({2, 2});
    Step();
    script.PressAt({3, 3});
    // The pointer was already held, so there is no second down edge, but the new position counts.
    EXPECT_EQ(Step(), (Frame{false, true, false, {3, 3}}));
}

TEST_F(InputTest, KeysAreDownHeldAndUpByNameWithoutRegardToCase) {
    script.KeyDown("Escape");
    Input::Update();
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetKey("ESCAPE"));
    EXPECT_FALSE(Input::GetKeyDown("space"));
    script.KeyDown("escape");  // auto-repeat while held
    Input::Update();
    EXPECT_FALSE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetKey("escape"));
    script.KeyUp("escape");
    Input::Update();
    EXPECT_TRUE(Input::GetKeyUp("escape"));
    EXPECT_FALSE(Input::GetKey("escape"));
    Input::Update();
    EXPECT_FALSE(Input::GetKeyUp("escape"));
}

TEST_F(InputTest, AKeyPressedAndReleasedAtOnceIsDownOneFrameAndUpTheNext) {
    script.PressKey("space");
    script.PressKey("a");
    Input::Update();
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_FALSE(Input::GetKey("a")) << "events stay in order: a waits behind space's release";
    // Space's release and a's press share this frame: changes to different keys need not wait for
    // each other, only for the events queued before them.
    Input::Update();
    EXPECT_TRUE(Input::GetKeyUp("space"));
    EXPECT_TRUE(Input::GetKeyDown("a"));
    Input::Update();
    EXPECT_TRUE(Input::GetKeyUp("a"));
}

TEST_F(InputTest, ChangingTheSourceDropsWhatTheOldOneLeftWaiting) {
    script.TapAt({1, 1});
    // Takes only the press of the tap; the release is still waiting when the source is changed,
    // and is dropped with it. The pointer therefore stays held.
    Input::Update();
    Input::SetSource(nullptr);
    EXPECT_FALSE(Input::HasPendingEvents());
    EXPECT_EQ(Step(), (Frame{false, true, false, {1, 1}})) << "the null source releases nothing";
}

TEST_F(InputTest, MultiTouchIsAFlagTheGameCanTurnOff) {
    EXPECT_TRUE(Input::multiTouchEnabled());
    Input::SetMultiTouchEnabled(false);
    EXPECT_FALSE(Input::multiTouchEnabled());
    // Reset brings the flag back to its default, which keeps one test's choice from reaching the
    // next.
    Input::Reset();
    EXPECT_TRUE(Input::multiTouchEnabled());
}

TEST_F(InputTest, WheelTurnsOfAFrameAddUpAndLastThatFrameOnly) {
    script.WheelAt({10, 20}, 1.0f);
    script.WheelAt({10, 20}, 0.5f);
    Input::Update();
    // 1.0 and 0.5 arrive in the same frame and are summed.
    EXPECT_FLOAT_EQ(Input::wheel(), 1.5f);
    EXPECT_EQ(Input::pointerPosition(), glm::vec2(10, 20));
    Input::Update();
    EXPECT_FLOAT_EQ(Input::wheel(), 0.0f);
    // A turn during a press waits for nothing and leaves the press alone.
    script.PressAt({5, 5});
    Input::Update();
    script.WheelAt({5, 5}, -2.0f);
    Input::Update();
    EXPECT_FLOAT_EQ(Input::wheel(), -2.0f);
    EXPECT_TRUE(Input::GetPointer());
}

}  // namespace
}  // namespace engine
