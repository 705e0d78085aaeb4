/*
 * Plays controllers through the Animator and checks which state it is in, how far that state has
 * run and how the objects are posed. Most tests use the shared worker controller and advance it
 * with scene ticks; the last two build a controller in code and call Step directly. Parameters set
 * between steps take effect when the next step evaluates transitions, whereas Play switches state
 * at once. Step sizes are often fractions such as 0.25 and 0.125, which floats add up exactly.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "AnimatorTestSupport.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

TEST_F(AnimatorTest, PlaysTheDefaultStateInTheFrameOnGameTime) {
    EXPECT_EQ(animator.currentStateName(), "Idle");
    scene.Tick(0.5f);
    EXPECT_NEAR(ArmTurn(), 45.0f, 1e-3f);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f);
    scene.Tick(0.75f);  // a looping state wraps
    // The state has run for 1.25 seconds of a one-second loop, so the pose is taken at 0.25: 90 *
    // 0.25 = 22.5 degrees. The normalized time keeps counting past 1.
    EXPECT_NEAR(ArmTurn(), 22.5f, 1e-3f);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 1.25f);
}

TEST_F(AnimatorTest, ATriggerFiresItsTransitionOnceAndIsConsumed) {
    animator.SetTrigger("Create");
    EXPECT_TRUE(animator.IsTriggerSet("Create"));
    scene.Tick(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Create");
    EXPECT_FALSE(animator.IsTriggerSet("Create"));
    scene.Tick(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Create");
    // The tick that took the transition left the new state at time 0, so just the second tick's
    // 0.1 is counted.
    EXPECT_FLOAT_EQ(animator.stateTime(), 0.1f);  // not restarted by a lingering trigger
}

TEST_F(AnimatorTest, ATriggerNoTransitionCanTakeStaysSetUntilOneCanOrItIsReset) {
    animator.SetTrigger("Idle");  // already idle: the any-state transition does not restart it
    scene.Tick(0.5f);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(animator.stateTime(), 0.5f);
    EXPECT_TRUE(animator.IsTriggerSet("Idle"));
    animator.Play("Create");
    scene.Tick(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Idle");  // the waiting trigger took it back at once
    // The earlier trigger was consumed by the transition, so it is set once more to show that a
    // reset withdraws it.
    animator.SetTrigger("Idle");
    animator.ResetTrigger("Idle");
    animator.Play("Create");
    scene.Tick(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Create");
}

TEST_F(AnimatorTest, AnExitTimeEndsAOneShotStateWhenItsClipEnds) {
    animator.SetTrigger("Create");
    // A tick of zero length takes the transition without using up time, so the steps below count
    // from the start of Create.
    scene.Tick(0.0f);
    scene.Tick(0.25f);
    EXPECT_FLOAT_EQ(arm.transform().localPosition().y, 1.0f);
    // The active curve reaches its key of 0 at exactly 0.25.
    EXPECT_FALSE(box.activeSelf());
    scene.Tick(0.125f);
    EXPECT_FLOAT_EQ(arm.transform().localPosition().y, 1.5f);
    EXPECT_EQ(animator.currentStateName(), "Create");
    // The steps now add up to 0.5, the full length of the clip, which is normalized time 1.0 and
    // so the exit time.
    scene.Tick(0.125f);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_NEAR(ArmTurn(), 0.0f, 1e-3f);  // the new state posed from its start in the same step
}

TEST_F(AnimatorTest, BoolsSwitchStatesBothWaysAndStateSpeedScalesTime) {
    animator.SetBool("SpeedUp", true);
    EXPECT_TRUE(animator.GetBool("SpeedUp"));
    scene.Tick(0.0f);
    EXPECT_EQ(animator.currentStateName(), "Run");
    scene.Tick(0.125f);  // speed 2: a quarter second into the clip
    // 0.125 seconds at speed 2 is 0.25 into a 0.5 second clip, halfway from scale 1 to 2.
    EXPECT_FLOAT_EQ(root.transform().localScale().x, 1.5f);
    animator.SetBool("SpeedUp", false);
    scene.Tick(0.0f);
    EXPECT_EQ(animator.currentStateName(), "Idle");
}

TEST_F(AnimatorTest, SpeedScalesPlaybackAndZeroFreezesIt) {
    animator.SetSpeed(2.0f);
    scene.Tick(0.25f);
    EXPECT_NEAR(ArmTurn(), 45.0f, 1e-3f);
    animator.SetSpeed(0.0f);
    scene.Tick(1.0f);
    EXPECT_NEAR(ArmTurn(), 45.0f, 1e-3f);
    animator.SetSpeed(-3.0f);
    // A negative speed is clamped to zero, so playback cannot run backwards.
    EXPECT_EQ(animator.speed(), 0.0f);
}

TEST_F(AnimatorTest, PlayRestartsAStateEvenWhenItIsAlreadyPlaying) {
    scene.Tick(0.5f);
    animator.Play("Idle");
    EXPECT_EQ(animator.stateTime(), 0.0f);
    scene.Tick(0.25f);
    EXPECT_NEAR(ArmTurn(), 22.5f, 1e-3f);
    animator.Play("Create", 0.5f);
    // The second argument is a normalized start: 0.5 of a clip 0.5 seconds long is 0.25 seconds.
    EXPECT_FLOAT_EQ(animator.stateTime(), 0.25f);
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesItUnlessItRunsOnRealTime) {
    // The time scale is global. The fixture's SetUp resets it before the next test that uses the
    // fixture.
    Time::SetTimeScale(0.0f);
    scene.Tick(0.5f);
    EXPECT_EQ(animator.stateTime(), 0.0f);
    animator.SetUnscaledTime(true);
    scene.Tick(0.5f);
    EXPECT_FLOAT_EQ(animator.stateTime(), 0.5f);
}

TEST_F(AnimatorTest, ReactivationRestartsTheDefaultStateButKeepsParametersUntilRebind) {
    animator.SetBool("SpeedUp", true);
    animator.Play("Create");
    root.SetActive(false);
    root.SetActive(true);
    // Nothing has ticked since SpeedUp was set, so the transition to Run has not been evaluated
    // yet.
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_EQ(animator.stateTime(), 0.0f);
    EXPECT_TRUE(animator.GetBool("SpeedUp"));
    animator.SetTrigger("Create");
    animator.Rebind();
    EXPECT_FALSE(animator.GetBool("SpeedUp"));
    EXPECT_FALSE(animator.IsTriggerSet("Create"));
}

TEST_F(AnimatorTest, UnknownNamesLogOneWarningEachAndChangeNothing) {
    LogCapture capture;
    animator.SetTrigger("Jump");
    animator.SetTrigger("Jump");
    EXPECT_FALSE(animator.GetBool("Jump"));
    animator.SetBool("Create", true);  // a trigger, not a bool
    animator.Play("Nowhere");
    animator.Play("Nowhere");
    // Three warnings: one for 'Jump', shared by SetTrigger and GetBool, one for the wrong type of
    // 'Create' and one for 'Nowhere'.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Animator on 'Creater': unknown parameter 'Jump'"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "parameter 'Create' is not a bool"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "unknown state 'Nowhere'"));
    EXPECT_EQ(animator.currentStateName(), "Idle");
    // The refused SetBool must not have set the trigger of the same name.
    EXPECT_FALSE(animator.IsTriggerSet("Create"));
}

TEST_F(AnimatorTest, AnAnimatorWithoutAControllerWarnsOnceAndDoesNothing) {
    GameObject& other = scene.CreateObject("other");
    Animator& bare = other.AddComponent<Animator>();
    LogCapture capture;
    bare.SetTrigger("Create");
    bare.SetBool("SpeedUp", true);
    bare.Play("Idle");
    scene.Tick(0.1f);
    // The three calls and the tick share one warning about the lack of a controller.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_EQ(bare.currentStateName(), "");
}

TEST_F(AnimatorTest, AClipNamingAMissingChildWarnsOnceAndStillPosesTheRest) {
    scene.Destroy(box);
    LogCapture capture;
    animator.Play("Create");
    scene.Tick(0.25f);
    scene.Tick(0.1f);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "'arm/box'"));
    // Both ticks together make 0.35 seconds, and 2 * 0.35 / 0.5 = 1.4.
    EXPECT_FLOAT_EQ(arm.transform().localPosition().y, 1.4f);
}

// Built in code: a looping state whose way out waits for the next pass of its exit time.
class LoopingExitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        const int ready = controller.AddParameter("Ready", ParameterType::Bool);
        controller.AddParameter("Again", ParameterType::Trigger);
        // The fields are name, clip index, speed and loop; -1 means the state has no clip.
        const int spin = controller.AddState({"Spin", -1, 1.0f, true});
        const int done = controller.AddState({"Done", -1, 1.0f, false});
        AnimatorTransition out;
        out.from = spin;
        out.to = done;
        // The bool and the exit time must both hold. Ready alone does not let the state go.
        out.conditions = {{ready, true}};
        out.hasExitTime = true;
        out.exitTime = 0.5f;
        controller.AddTransition(out);
        AnimatorTransition again;
        again.from = AnimatorTransition::kAnyState;
        again.to = done;
        again.conditions = {{controller.FindParameter("Again"), true}};
        // Without this flag an any-state transition into the current state is not taken, as the
        // waiting "Idle" trigger shows above.
        again.canTransitionToSelf = true;
        controller.AddTransition(again);
        animator.SetController(&controller);
    }

    AnimatorController controller;
    Scene scene;
    Animator& animator = scene.CreateObject("wheel").AddComponent<Animator>();
};

TEST_F(LoopingExitTest, ALoopingStateLeavesOnlyWhenItPassesItsExitTimeAgain) {
    // This passes the exit point at 0.5 while Ready is still false, so that chance is missed.
    animator.Step(0.7f);  // a state without a clip counts one second per loop
    animator.SetBool("Ready", true);
    animator.Step(0.6f);  // 1.3: the exit point of this loop has gone by
    EXPECT_EQ(animator.currentStateName(), "Spin");
    animator.Step(0.3f);  // 1.6 passes 1.5
    EXPECT_EQ(animator.currentStateName(), "Done");
}

TEST_F(LoopingExitTest, AnAnyStateTransitionAllowedIntoItselfRestartsTheState) {
    animator.Play("Done");
    animator.Step(0.4f);
    animator.SetTrigger("Again");
    animator.Step(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Done");
    // The restart drops the 0.4 seconds already played as well as the 0.1 of the step that took
    // the transition.
    EXPECT_EQ(animator.stateTime(), 0.0f);
    EXPECT_FALSE(animator.IsTriggerSet("Again"));
}

}  // namespace
}  // namespace engine
