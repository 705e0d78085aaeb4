/*
 * Advances tweens in steps of chosen length and checks the animated values, the callback counts
 * and what handles and `IsTweening` report. A test starts tweens through `Tweens`, which puts them
 * on the shared runner, and nothing moves until `Step` is called. Tests that need object
 * destruction or the time scale install the runner as a scene system and call `scene.Tick`
 * instead. Later tests change the runner from inside its own callbacks, where the order of work
 * within a step decides the outcome.
 */
#include "engine/motion/TweenRunner.h"

#include <gtest/gtest.h>

#include <vector>

#include "TweenTestSupport.h"

namespace engine {
namespace {

using TweenRunnerTest = TweenTest;

// Steps of 0.125 add up to 0.5 without rounding, so the fourth lands on the duration. The exact
// comparison needs the end value itself to be stored, not a nearly equal interpolated one.
TEST_F(TweenRunnerTest, ReachesTheEndValueExactlyAtItsDurationAndCompletesOnce) {
    int completed = 0;
    Tweens::LocalMove(transform, {4, 2, -8}, 0.5f).OnComplete([&] { ++completed; });
    Step(0.125f, 3);
    EXPECT_NE(transform.localPosition(), glm::vec3(4, 2, -8));
    EXPECT_EQ(completed, 0);
    Step(0.125f);
    EXPECT_EQ(transform.localPosition(), glm::vec3(4, 2, -8));
    EXPECT_EQ(completed, 1);
    Step(0.125f, 4);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(runner.activeCount(), 0);
}

// Adding 0.05f five times need not give exactly 0.25f. The runner has to tolerate a tiny
// shortfall, or completion would slip to a sixth frame.
TEST_F(TweenRunnerTest, FrameTimesThatSumToTheDurationOnlyApproximatelyStillEndOnTheLastFrame) {
    bool done = false;
    Tweens::LocalMoveX(transform, 1.0f, 0.25f).OnComplete([&] { done = true; });
    Step(0.05f, 4);
    EXPECT_FALSE(done);
    Step(0.05f);
    EXPECT_TRUE(done);
}

TEST_F(TweenRunnerTest, DefaultEasingIsOutQuadratic) {
    Tween& tween = Tweens::LocalMoveX(transform, 100.0f, 1.0f);
    EXPECT_EQ(tween.ease(), Ease::OutQuad);
    Step(0.5f);
    // Out-quadratic at half time gives 1 - (1 - 0.5)² = 0.75 of the way to 100.
    EXPECT_FLOAT_EQ(transform.localPosition().x, 75.0f);
}

TEST_F(TweenRunnerTest, StartValueIsReadWhenTheDelayEndsAndLeftoverTimeCarriesIn) {
    Tweens::LocalMoveX(transform, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(0.25f);
    transform.SetLocalPosition({6, 0, 0});  // moved while the tween waits
    EXPECT_TRUE(Tweens::IsTweening(object));
    Step(0.5f);  // 0.25 s of delay left, 0.25 s of tween
    // From 6, a quarter of the way to 10 is 7. A start value read at creation would give 2.5, and
    // dropping the leftover time would leave x at 6.
    EXPECT_FLOAT_EQ(transform.localPosition().x, 7.0f);
}

TEST_F(TweenRunnerTest, ZeroDurationJumpsToTheEndOnTheFirstStep) {
    int completed = 0;
    Tweens::Scale(transform, 3.0f, 0.0f).OnComplete([&] { ++completed; });
    EXPECT_EQ(transform.localScale(), glm::vec3(1.0f));  // nothing happens before the runner steps
    // Even a step of no time completes it, so progress cannot simply be elapsed time divided by
    // duration, which would be 0 / 0 here.
    Step(0.0f);
    EXPECT_EQ(transform.localScale(), glm::vec3(3.0f));
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenRunnerTest, RestartLoopsJumpBackAndYoyoLoopsRunBackwards) {
    float restart = 0.0f, yoyo = 0.0f;
    // The yoyo gets its own target so that `IsTweening(object)` answers for the restart tween
    // alone.
    GameObject& other = scene.CreateObject("other");
    Tweens::To(
        object, [&] { return restart; }, [&](float v) { restart = v; }, 8.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Restart);
    int yoyoDone = 0;
    Tweens::To(
        other, [&] { return yoyo; }, [&](float v) { yoyo = v; }, 8.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++yoyoDone; });
    Step(0.25f);
    EXPECT_FLOAT_EQ(restart, 2.0f);
    EXPECT_FLOAT_EQ(yoyo, 2.0f);
    // At 1.25 s both are a quarter into loop two: restart counts up again, 8 * 0.25 = 2, while
    // yoyo counts down, 8 * 0.75 = 6.
    Step(1.0f);  // a quarter into the second loop
    EXPECT_FLOAT_EQ(restart, 2.0f);
    EXPECT_FLOAT_EQ(yoyo, 6.0f);
    Step(0.75f);  // the yoyo is back at its start and done
    EXPECT_FLOAT_EQ(yoyo, 0.0f);
    EXPECT_EQ(yoyoDone, 1);
    EXPECT_TRUE(Tweens::IsTweening(object));
    // The third loop ends at 3 s. The last restart loop must rest on 8 and not jump back to 0.
    Step(1.0f);
    EXPECT_FLOAT_EQ(restart, 8.0f);
    EXPECT_FALSE(Tweens::IsTweening(object));
}

TEST_F(TweenRunnerTest, EndlessLoopsNeverCompleteUntilKilledWithCompletion) {
    int completed = 0;
    TweenHandle handle =
        Tweens::LocalMoveY(transform, 5.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
            ++completed;
        });
    Step(0.2f, 100);
    EXPECT_TRUE(handle.IsActive());
    EXPECT_EQ(completed, 0);
    // 100 steps of 0.2 s make 20 s, or 40 loops, which brings the yoyo back to about 0. The 5
    // therefore comes from the kill, which applies the end value whichever way the loop was
    // running.
    EXPECT_TRUE(handle.Kill(true));
    EXPECT_FLOAT_EQ(transform.localPosition().y, 5.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenRunnerTest, KillingAHandleStopsTheTweenWhereItIsWithoutCallbacks) {
    int calls = 0;
    TweenHandle handle = Tweens::LocalMoveX(transform, 10.0f, 1.0f)
                             .SetEase(Ease::Linear)
                             .OnComplete([&] { ++calls; })
                             .OnUpdate([&] { ++calls; });
    Step(0.5f);
    // Both callbacks share the counter, so the 1 is the single update of the half-way step.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(handle.Kill());
    EXPECT_FALSE(handle.Kill());
    Step(1.0f);
    EXPECT_FLOAT_EQ(transform.localPosition().x, 5.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Tweens::IsTweening(object));
}

TEST_F(TweenRunnerTest, HandlesOfFinishedTweensAndEmptyHandlesAreInactiveAndSafeToKill) {
    TweenHandle empty;
    EXPECT_FALSE(empty);
    EXPECT_FALSE(empty.Kill());
    TweenHandle handle = Tweens::Scale(transform, 2.0f, 0.1f);
    EXPECT_TRUE(handle);
    Step(0.2f, 2);  // completed and dropped from the runner
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_FALSE(handle.Kill(true));
}

TEST_F(TweenRunnerTest, KillingAnObjectStopsItsTweensButNotThoseOfOthersOrChildren) {
    GameObject& child = object.CreateChild("child");
    Tweens::LocalMoveX(transform, 1.0f, 1.0f);
    Tweens::Scale(transform, 2.0f, 1.0f);
    Tweens::LocalMoveX(child.transform(), 1.0f, 1.0f);
    EXPECT_EQ(Tweens::Kill(object), 2);
    EXPECT_FALSE(Tweens::IsTweening(object));
    EXPECT_TRUE(Tweens::IsTweening(child));
    // Killed tweens stop counting at once, even though the runner has not stepped since.
    EXPECT_EQ(Tweens::Kill(object), 0);
}

TEST_F(TweenRunnerTest, KillingWithCompletionFinishesEachTweenButSparesTweensItsCallbacksStart) {
    int completed = 0;
    Tweens::LocalMoveX(transform, 3.0f, 1.0f).OnComplete([&] {
        ++completed;
        Tweens::LocalMoveX(transform, 0.0f, 1.0f);  // e.g. a follow-up slide
    });
    Tweens::Scale(transform, 2.0f, 1.0f).OnComplete([&] { ++completed; });
    // The follow-up joins the runner while the kill is still finishing tweens. Were it finished
    // too, x would end at 0 and the count would be 3.
    EXPECT_EQ(Tweens::Kill(object, true), 2);
    EXPECT_EQ(completed, 2);
    EXPECT_FLOAT_EQ(transform.localPosition().x, 3.0f);
    EXPECT_EQ(transform.localScale(), glm::vec3(2.0f));
    EXPECT_TRUE(Tweens::IsTweening(object));
    EXPECT_EQ(runner.activeCount(), 1);
}

TEST_F(TweenRunnerTest, TweensStartedByACallbackBeginOnTheNextStep) {
    std::vector<float> seen;
    Tweens::LocalMoveX(transform, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        // Enough tweens to make the runner's list grow while it is being walked.
        for (int i = 0; i < 64; ++i)
            Tweens::LocalMoveY(transform, 1.0f, 1.0f);
        Tweens::LocalMoveX(transform, 3.0f, 0.5f).SetEase(Ease::Linear).OnUpdate([&] {
            seen.push_back(transform.localPosition().x);
        });
    });
    Step(0.5f);
    EXPECT_TRUE(seen.empty());
    // The follow-up starts from x = 1 and is half done after 0.25 s: 1 + (3 - 1) * 0.5 = 2.
    Step(0.25f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FLOAT_EQ(seen[0], 2.0f);
}

TEST_F(TweenRunnerTest, ACallbackMayKillTweensLaterInTheSameStep) {
    GameObject& other = scene.CreateObject("other");
    int otherCompleted = 0;
    // This tween is started first and is expected to run first, so its callback kills the other
    // before that one has had its turn in the step.
    Tweens::LocalMoveX(transform, 1.0f, 0.5f).OnComplete([&] {
        Tweens::Kill(other);
        Tweens::Kill(object);  // itself: already complete, nothing to do
    });
    Tweens::LocalMoveX(other.transform(), 1.0f, 0.5f).OnComplete([&] { ++otherCompleted; });
    Step(0.5f);
    // A second step would expose a killed tween that was merely skipped once.
    Step(0.5f);
    EXPECT_EQ(otherCompleted, 0);
    EXPECT_NE(other.transform().localPosition().x, 1.0f);
    EXPECT_EQ(runner.activeCount(), 0);
}

TEST_F(TweenRunnerTest, ACallbackMayClearTheRunnerMidStep) {
    GameObject& other = scene.CreateObject("other");
    bool otherUpdated = false;
    // The callback being run belongs to a tween that `Clear` removes, and the walk over the list
    // must stop without reaching the second tween.
    Tweens::LocalMoveX(transform, 1.0f, 0.5f).OnComplete([&] { runner.Clear(); });
    Tweens::LocalMoveX(other.transform(), 1.0f, 0.5f).OnUpdate([&] { otherUpdated = true; });
    Step(0.5f);
    EXPECT_FALSE(otherUpdated);
    EXPECT_EQ(runner.activeCount(), 0);
}

TEST_F(TweenRunnerTest, TweensOfADestroyedObjectEndSilently) {
    // One target destroyed between frames (freed at once), one during a frame (freed at its end), and one
    // that was never active (its components never woke).
    GameObject& during = scene.CreateObject("during");
    GameObject& inactive = scene.CreateObject("inactive");
    inactive.SetActive(false);
    int calls = 0;
    auto count = [&] { ++calls; };
    for (GameObject* target : {&object, &during, &inactive}) {
        Tweens::LocalMoveX(target->transform(), 1.0f, 0.5f).OnUpdate(count).OnComplete(count);
    }
    scene.Destroy(object);
    scene.Destroy(inactive);
    struct DestroyInUpdate : Component {
        void Update() override { scene().Destroy(gameObject()); }
    };
    during.AddComponent<DestroyInUpdate>();
    Tweens::Install(scene);
    // One tick covers the whole duration, so a tween that outlived its target would raise the
    // count straight away.
    scene.Tick(0.5f);
    scene.Tick(0.5f);
    // The runner outlives this scene, so it is taken out of the scene's systems by hand.
    scene.RemoveSystem(&runner);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(runner.activeCount(), 0);
}

TEST_F(TweenRunnerTest, AnObjectDestroyedByItsOwnUpdateCallbackGetsNoCompletion) {
    bool completed = false;
    // At the full duration the update callback comes before completion, so the target has to be
    // checked again between the two.
    Tweens::Scale(transform, 2.0f, 0.5f).OnUpdate([&] { scene.Destroy(object); }).OnComplete([&] {
        completed = true;
    });
    Step(0.5f);
    EXPECT_FALSE(completed);
}

TEST_F(TweenRunnerTest, AtTimeScaleZeroScaledTweensFreezeAndUnscaledOnesRunOnRealTime) {
    GameObject& window = scene.CreateObject("window");
    bool opened = false;
    Tweens::LocalMoveX(transform, 1.0f, 0.3f);
    Tweens::Scale(window.transform(), 0.0f, 0.3f).SetUnscaledTime().OnComplete([&] { opened = true; });
    Tweens::Install(scene);
    // Game time now stands still while real time still passes, and three ticks of 0.1 s cover the
    // unscaled tween's 0.3 s. `SetUp` resets the time for the next test.
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 3; ++i)
        scene.Tick(0.1f);
    scene.RemoveSystem(&runner);
    EXPECT_TRUE(opened);
    EXPECT_EQ(window.transform().localScale(), glm::vec3(0.0f));
    EXPECT_EQ(transform.localPosition().x, 0.0f);
    EXPECT_TRUE(Tweens::IsTweening(object));
}

TEST_F(TweenRunnerTest, GenericTweensMoveAnyValueThroughGetterAndSetter) {
    float opacity = 0.25f;
    glm::vec2 size(10, 20);
    Color tint{1, 0, 0, 1};
    Tweens::To(
        object, [&] { return opacity; }, [&](float v) { opacity = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To(
        object, [&] { return size; }, [&](glm::vec2 v) { size = v; }, glm::vec2(30, 0), 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To(
        object, [&] { return tint; }, [&](Color c) { tint = c; }, Color{0, 0, 1, 0}, 1.0f)
        .SetEase(Ease::Linear);
    // Three tweens on one object run side by side, none replacing another. Half way, opacity is
    // 0.25 + 0.75 / 2 = 0.625, and each vector and colour component is the mean of its two ends.
    Step(0.5f);
    EXPECT_FLOAT_EQ(opacity, 0.625f);
    EXPECT_EQ(size, glm::vec2(20, 10));
    EXPECT_EQ(tint, (Color{0.5f, 0, 0.5f, 0.5f}));
    Step(0.5f);
    EXPECT_EQ(opacity, 1.0f);
    EXPECT_EQ(tint, (Color{0, 0, 1, 0}));
}

TEST_F(TweenRunnerTest, HeldEndlessLoopsRestAtTheirStartWhileOtherTweensRun) {
    Tweens::LocalMoveY(transform, 10.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    GameObject& other = scene.CreateObject("Other");
    Tweens::LocalMoveX(other.transform(), 4.0f, 0.5f).SetEase(Ease::Linear);
    Step(0.25f);
    EXPECT_FLOAT_EQ(transform.localPosition().y, 5.0f);
    Tweens::SetEndlessHeld(true);
    Step(0.25f, 4);
    EXPECT_FLOAT_EQ(transform.localPosition().y, 0.0f) << "the bob rests at its start";
    EXPECT_FLOAT_EQ(other.transform().localPosition().x, 4.0f) << "a tween that ends runs as usual";
    EXPECT_TRUE(Tweens::IsTweening(object));
    Tweens::SetEndlessHeld(false);
    // The loop begins afresh from its start: 0.25 s of a 0.5 s rise to 10 gives 5. Resuming from
    // where it was held would have reached 10.
    Step(0.25f);
    EXPECT_FLOAT_EQ(transform.localPosition().y, 5.0f) << "and goes on once released";
}

}  // namespace
}  // namespace engine
