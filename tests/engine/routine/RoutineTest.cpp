/*
 * Checks on which frame a coroutine started by a component goes on after each kind of wait, and
 * what ends it for good. The fixture puts a recording component into a scene and drives the scene
 * by hand in frames of fixed length. The routines append the current frame number to the
 * component's marks, which the tests compare. One frame has run before a test body begins, so a
 * mark made before the first wait is 1. The last test instead asks the scheduler how long it could
 * sleep.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Scene.h"
#include "support/CaseName.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A component whose routines record the frame numbers at which they pass each step.
struct Host : Component {
    std::vector<std::int64_t> marks;
    void Mark() { marks.push_back(scene().time().frameCount()); }
};

struct RoutineFixture : ::testing::Test {
    Scene scene;
    Host* host = nullptr;
    void SetUp() override {
        host = &scene.CreateObject("host").AddComponent<Host>();
        scene.Start();
        scene.Frame(kFrame);  // frame 1
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Frame(kFrame);
    }
};

Routine WaitThenMark(Host& h, float seconds) {
    h.Mark();
    co_await WaitSeconds(seconds);
    h.Mark();
}

struct WaitCase {
    float seconds;
    // The wait divided by the frame length, but at least 1: 0.2 s gives 12, and 0 s still gives 1.
    int framesLater;
};

class WaitSecondsFrames : public RoutineFixture, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitSecondsFrames, ResumesOnTheExactFrame) {
    const WaitCase c = GetParam();
    host->StartRoutine(WaitThenMark(*host, c.seconds));
    ASSERT_EQ(host->marks, (std::vector<std::int64_t>{1})) << "runs at once up to its first wait";
    // Two frames more than needed, so a slightly late resumption shows as a wrong frame number,
    // not as a missing mark.
    Frames(c.framesLater + 2);
    ASSERT_EQ(host->marks.size(), 2u);
    EXPECT_EQ(host->marks[1], 1 + c.framesLater);
}

INSTANTIATE_TEST_SUITE_P(Waits, WaitSecondsFrames,
                         ::testing::Values(WaitCase{0.05f, 3}, WaitCase{0.2f, 12}, WaitCase{0.0f, 1},
                                           WaitCase{1.0f / 60.0f, 1}, WaitCase{0.1f, 6},
                                           WaitCase{1.75f, 105}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // the names must differ within the suite.
                             return "Wait" + testsupport::CaseName(info.param.seconds) + "Seconds";
                         });

Routine FrameSteps(Host& h) {
    co_await NextFrame();
    h.Mark();
    // The first wait ends in frame 2, and three more frames make 5.
    co_await WaitFrames(3);
    h.Mark();
}

TEST_F(RoutineFixture, FrameWaitsCountFrames) {
    host->StartRoutine(FrameSteps(*host));
    Frames(5);
    EXPECT_EQ(host->marks, (std::vector<std::int64_t>{2, 5}));
}

Routine Child(Host& h) {
    co_await WaitFrames(2);
    h.Mark();
}

Routine Parent(Host& h) {
    h.Mark();
    // The child starts in frame 1 and its two-frame wait ends in frame 3, hence the two 3s the
    // test expects.
    co_await Child(h);
    h.Mark();  // same frame as the child's end
    co_await NextFrame();
    h.Mark();
}

TEST_F(RoutineFixture, NestedRoutineReturnsToItsParentInTheSameFrame) {
    host->StartRoutine(Parent(*host));
    Frames(4);
    EXPECT_EQ(host->marks, (std::vector<std::int64_t>{1, 3, 3, 4}));
}

TEST_F(RoutineFixture, StoppedRoutinesNeverResume) {
    RoutineHandle a = host->StartRoutine(WaitThenMark(*host, 0.05f));
    RoutineHandle nested = host->StartRoutine(Parent(*host));
    // Both routines marked frame 1 when they started; without those marks, anything in the list
    // comes from a resumption.
    host->marks.clear();
    host->StopRoutine(a);
    EXPECT_FALSE(a);
    // The parent is suspended inside its child here, so one handle has to stop both.
    scene.routines().Stop(nested);
    Frames(20);
    EXPECT_TRUE(host->marks.empty());
    EXPECT_EQ(scene.routines().Count(), 0u);
}

TEST_F(RoutineFixture, DeactivationAndDestructionStopRoutines) {
    host->StartRoutine(WaitThenMark(*host, 0.05f));
    host->object().SetActive(false);
    // Active again before any frame runs, so the deactivation itself must end the routine;
    // skipping it while inactive would not be enough.
    host->object().SetActive(true);
    Frames(10);
    EXPECT_EQ(host->marks.size(), 1u) << "deactivation stopped the routine";

    auto& other = scene.CreateObject("other").AddComponent<Host>();
    other.StartRoutine(WaitThenMark(other, 0.05f));
    scene.Destroy(other.object());
    Frames(10);  // would touch freed memory if the routine survived (ASan)
    EXPECT_EQ(scene.routines().Count(), 0u);
}

Routine StopsItself(Host& h) {
    h.Mark();
    co_await NextFrame();
    h.StopAllRoutines();
    h.Mark();  // the current step still finishes; nothing after the next suspension runs
    co_await NextFrame();
    h.Mark();
}

TEST_F(RoutineFixture, ARoutineMayStopItself) {
    host->StartRoutine(StopsItself(*host));
    Frames(5);
    EXPECT_EQ(host->marks, (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(scene.routines().Count(), 0u);
}

Routine WaitReal(Host& h, float s) {
    co_await WaitRealSeconds(s);
    h.Mark();
}

TEST_F(RoutineFixture, RealSecondsIgnoreTheTimeScale) {
    double real = scene.time().realtimeSinceStartup();
    // The hand-driven clock starts from the current reading, so real time does not jump when it
    // takes over.
    scene.time().SetRealClock([&real] { return real; });
    scene.time().SetTimeScale(0);
    host->StartRoutine(WaitReal(*host, 0.5f));
    host->StartRoutine(WaitThenMark(*host, 0.01f));
    for (int i = 0; i < 40; ++i) {
        real += 1.0 / 60.0;
        scene.Frame(kFrame);
    }
    // The real-time wait ended after 30 frames; the game-time wait never did (time scale 0).
    EXPECT_EQ(host->marks, (std::vector<std::int64_t>{1, 31}));
}

}  // namespace

Routine WaitGame(float seconds) {
    co_await WaitSeconds(seconds);
}
Routine WaitReal(float seconds) {
    co_await WaitRealSeconds(seconds);
}
Routine WaitNextFrame() {
    co_await NextFrame();
}
Routine WaitForever() {
    co_await WaitUntil{[] { return false; }};
}
Routine WaitInner(float seconds) {
    co_await WaitGame(seconds);  // the innermost wait counts
}

// What a loop that sleeps between frames is told: the real seconds until the soonest routine may go
// on, 0 for waits checked every frame or game time that does not pass, none without routines.
TEST_F(RoutineFixture, SecondsToNextResumeIsTheSoonestWait) {
    EXPECT_FALSE(scene.routines().SecondsToNextResume().has_value());
    // -1 stands for no value and keeps that apart from a real answer of 0.
    auto soonest = [&] { return scene.routines().SecondsToNextResume().value_or(-1); };

    const RoutineHandle slow = host->StartRoutine(WaitGame(2.0f));
    EXPECT_NEAR(soonest(), 2.0, 1e-4);
    host->StartRoutine(WaitInner(1.0f));
    EXPECT_NEAR(soonest(), 1.0, 1e-4);
    // Half a second of game time: 0.5 s of the inner wait is left and 1.5 s of the slow one.
    Frames(30);
    EXPECT_NEAR(soonest(), 0.5, 1e-4);
    scene.time().SetTimeScale(0.5f);  // game time runs at half speed: twice as long in real time
    EXPECT_NEAR(soonest(), 1.0, 1e-4);
    scene.time().SetTimeScale(0.0f);
    EXPECT_EQ(soonest(), 0.0);
    scene.time().SetTimeScale(1.0f);
    Frames(40);  // the inner one ended
    // 70 frames, about 1.167 s, have passed since the slow wait began, so about 0.833 s is left.
    EXPECT_NEAR(soonest(), 2.0 - 70.0 / 60.0, 1e-4);
    scene.routines().Stop(slow);
    EXPECT_FALSE(scene.routines().SecondsToNextResume().has_value());

    host->StartRoutine(WaitReal(0.25f));
    // Nothing replaced the real clock here, and it moves between the calls, so only a range can be
    // checked.
    EXPECT_GT(soonest(), 0.0);
    EXPECT_LE(soonest(), 0.25 + 1e-6);
    // The real-time wait is still pending, so 0 also shows that the soonest wait wins. Each
    // routine is stopped before the next starts, or it would supply the 0 for it.
    for (auto wait : {WaitNextFrame, WaitForever}) {
        const RoutineHandle h = host->StartRoutine(wait());
        EXPECT_EQ(soonest(), 0.0);
        scene.routines().Stop(h);
    }
}
