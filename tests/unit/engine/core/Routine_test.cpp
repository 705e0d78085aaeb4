/*
 * Runs coroutines on a RoutineRunner and records their steps in a trace or a counter, to pin down
 * in which frame each part executes. Start runs a routine up to its first wait, and later frames
 * resume it from Tick. The helper coroutines next to the tests take the trace or counter by
 * reference, so those objects must outlive the routine. Time is global and is reset before each
 * test, which makes frame numbers start again from zero.
 */
#include "engine/core/Routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Drives a runner the way the scene does: a frame begins, then the runner ticks.
class RoutineRunnerTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void Frame(float dt = 0.1f) {
        // Time has to move before the tick, because waits compare against the game time of the
        // frame being run.
        Time::BeginFrame(dt);
        runner.Tick();
    }
    RoutineRunner runner;
    std::vector<std::string> trace;
};

// The name is taken by value so that the coroutine keeps its own copy; a reference to the caller's
// temporary would dangle after the first wait.
Routine Steps(std::vector<std::string>& trace, std::string name, int steps) {
    for (int i = 0; i < steps; ++i) {
        trace.push_back(name + std::to_string(i));
        co_await NextFrame{};
    }
    trace.push_back(name + "-end");
}

Routine Waits(std::vector<std::string>& trace, float seconds) {
    trace.push_back("before");
    co_await WaitForSeconds{seconds};
    trace.push_back("after@" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineRunnerTest, FirstStepRunsInsideStartAndTheNextOnTheNextFrame) {
    runner.Start(Steps(trace, "a", 2));
    EXPECT_EQ(trace, (std::vector<std::string>{"a0"}));
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"a0", "a1"}));
    Frame();
    EXPECT_EQ(trace.back(), "a-end");
    // The frame that runs the last step also drops the routine from the count.
    EXPECT_EQ(runner.RunningCount(), 0u);
}

TEST_F(RoutineRunnerTest, StartingAnEmptyRoutineLogsRoutineIsNull) {
    LogCapture capture;
    Routine empty;
    RoutineHandle h = runner.Start(std::move(empty));
    EXPECT_FALSE(h.IsValid());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "routine is null"));
}

TEST_F(RoutineRunnerTest, WaitForSecondsResumesOnTheFirstFrameWhoseGameTimeReachesTheWait) {
    struct Case {
        float wait;
        float dt;
        int64_t resumeFrame;
    };
    // A wait of 0.25 with frames of 0.1 ends in frame 3, the first to reach it at 0.3. A wait of
    // zero still suspends and resumes in frame 1.
    for (Case c : {Case{1.0f, 0.1f, 10}, Case{1.0f, 0.5f, 2}, Case{0.0f, 0.5f, 1}, Case{0.25f, 0.1f, 3}}) {
        SCOPED_TRACE(::testing::Message() << "wait " << c.wait << " dt " << c.dt);
        Time::Reset();
        trace.clear();
        // A separate runner for each case, so that a routine left over from a failed case cannot
        // add to the trace.
        RoutineRunner local;
        local.Start(Waits(trace, c.wait));
        // The limit of 20 frames ends the loop even if the routine never resumes.
        for (int i = 0; i < 20 && trace.size() < 2; ++i) {
            Time::BeginFrame(c.dt);
            local.Tick();
        }
        ASSERT_EQ(trace.size(), 2u);
        EXPECT_EQ(trace[1], "after@" + std::to_string(c.resumeFrame));
    }
}

TEST_F(RoutineRunnerTest, WaitsUseScaledGameTime) {
    runner.Start(Waits(trace, 1.0f));
    Time::SetTimeScale(0.0f);
    // Thirty frames of 0.1 would be three seconds, but at scale 0 no game time passes.
    for (int i = 0; i < 30; ++i)
        Frame(0.1f);
    EXPECT_EQ(trace.size(), 1u);
    Time::SetTimeScale(2.0f);
    // At scale 2 five frames of 0.1 make up the whole second.
    for (int i = 0; i < 5; ++i)
        Frame(0.1f);
    EXPECT_EQ(trace.size(), 2u);
}

Routine Child(std::vector<std::string>& trace) {
    trace.push_back("child-start");
    co_await NextFrame{};
    co_await NextFrame{};
    trace.push_back("child-end");
}

Routine Parent(std::vector<std::string>& trace) {
    trace.push_back("parent-start");
    co_await Child(trace);
    trace.push_back("parent-after@" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineRunnerTest, AwaitingARoutineStartsItAndResumesInTheFrameItEnds) {
    runner.Start(Parent(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"parent-start", "child-start"}));
    Frame();
    Frame();
    // The child's two waits end in frame 2, and the parent goes on in that same frame instead of
    // the next.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-after@2"}));
}

Routine Instant(std::vector<std::string>& trace) {
    trace.push_back("instant");
    // This keyword makes the function a coroutine although it has nothing to wait for.
    co_return;
}

Routine AwaitsInstant(std::vector<std::string>& trace) {
    co_await Instant(trace);
    trace.push_back("went-on");
}

TEST_F(RoutineRunnerTest, AwaitingARoutineThatEndsAtOnceDoesNotSuspend) {
    runner.Start(AwaitsInstant(trace));
    // No frame has run, so both entries were written inside Start.
    EXPECT_EQ(trace, (std::vector<std::string>{"instant", "went-on"}));
}

Routine Forever(int& counter) {
    while (true) {
        ++counter;
        co_await NextFrame{};
    }
}

TEST_F(RoutineRunnerTest, StopsByHandleByRoutineAndByName) {
    int byHandle = 0, byRoutine = 0, byName = 0;
    RoutineHandle h = runner.Start(Forever(byHandle));
    // Kept in a variable so that the same routine can be passed to Stop later.
    Routine r = Forever(byRoutine);
    runner.Start(r);
    runner.Start(Forever(byName), "Forever");
    Frame();
    runner.Stop(h);
    runner.Stop(r);
    runner.Stop("Forever");
    EXPECT_FALSE(h.IsRunning());
    Frame();
    Frame();
    // One count comes from Start and one from the single frame before the stop; the two later
    // frames add nothing.
    EXPECT_EQ(byHandle, 2);
    EXPECT_EQ(byRoutine, 2);
    EXPECT_EQ(byName, 2);
    EXPECT_EQ(runner.RunningCount(), 0u);
    // Stopping what has ended does nothing.
    runner.Stop(h);
    runner.Stop("Forever");
}

Routine StopsItself(RoutineRunner& runner, int& counter) {
    ++counter;
    // Stopping the routine that is running does not cut it off here. The body carries on to the
    // next co_await and is not resumed from there, so the second increment is not reached.
    runner.Stop("self");
    co_await NextFrame{};
    ++counter;
}

TEST_F(RoutineRunnerTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
    int counter = 0;
    runner.Start(StopsItself(runner, counter), "self");
    Frame();
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(runner.RunningCount(), 0u);
}

Routine WaitsFor(RoutineHandle other, std::vector<std::string>& trace) {
    co_await other;
    trace.push_back("released");
}

TEST_F(RoutineRunnerTest, StoppingAnAwaitedRoutineReleasesItsWaiter) {
    int counter = 0;
    RoutineHandle h = runner.Start(Forever(counter));
    runner.Start(WaitsFor(h, trace));
    Frame();
    EXPECT_TRUE(trace.empty());
    runner.Stop(h);
    // The waiter is released inside Stop, without another frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"released"}));
}

Routine StartsAnother(RoutineRunner& runner, std::vector<std::string>& trace) {
    runner.Start(Steps(trace, "inner", 1));
    co_return;
}

TEST_F(RoutineRunnerTest, ARoutineStartedDuringATickFirstResumesOnTheNextFrame) {
    // The lambda captures nothing and takes its references as parameters. Captures would live in
    // the temporary lambda object, which is gone by the time the coroutine resumes.
    Routine outer = [](RoutineRunner& r, std::vector<std::string>& t) -> Routine {
        co_await NextFrame{};
        co_await StartsAnother(r, t);
    }(runner, trace);
    runner.Start(std::move(outer));
    Frame();
    // The inner routine ran its first step inside Start during this tick, and the same tick must
    // not resume it a second time.
    EXPECT_EQ(trace, (std::vector<std::string>{"inner0"}));
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"inner0", "inner-end"}));
}

TEST_F(RoutineRunnerTest, StopOwnerEndsOnlyThatOwnersRoutines) {
    int mine = 0, theirs = 0;
    int ownerA = 0, ownerB = 0;
    // The owner is just an address used as an identity, so any distinct objects will do. The empty
    // braces leave the name unset.
    runner.Start(Forever(mine), {}, &ownerA);
    runner.Start(Forever(theirs), {}, &ownerB);
    runner.StopOwner(&ownerA);
    Frame();
    // This one ran once, inside Start, and was stopped before the frame; the other owner's routine
    // also ran in the frame.
    EXPECT_EQ(mine, 1);
    EXPECT_EQ(theirs, 2);
}

}  // namespace
}  // namespace engine
