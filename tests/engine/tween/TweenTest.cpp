/*
 * Tests single tweens through their whole life: creation, delay, start, stepping, looping,
 * completion and killing. A test creates a tween through the Tweens functions, keeps the returned
 * handle if it needs one, steps the fixture's scene by whole frames and compares the target with a
 * value worked out from the elapsed time. Linear easing is set wherever a midway value is checked
 * by simple proportion. Other tests cover handles that outlive their tween, targets destroyed on
 * the way, and callbacks that create or kill tweens while the system is stepping.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using namespace engine::testing;

namespace {

using TweenTest = TweenFixture;

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsNotWhenItIsMade) {
    SceneObject& o = Object({0, 0, 0});
    Tweens::MoveLocal(o, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    o.transform().SetLocalPosition({4, 0, 0});  // moved between creation and the first step
    Frames(1);
    // The remaining 6 units take 1 s, so one frame gives 4 + 6 / 60 = 4.1. A start read on
    // creation would give 10 / 60, about 0.17.
    EXPECT_NEAR(X(o), 4 + 6 * kFrame, kTol);

    // With a delay, the start is read when the delay has run out.
    SceneObject& d = Object({0, 0, 0});
    Tweens::MoveLocal(d, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(15);
    EXPECT_EQ(X(d), 0) << "nothing moves during the delay";
    d.transform().SetLocalPosition({8, 0, 0});
    Frames(30);  // 0.25 s after the delay ended
    // 45 frames are 0.75 s, which is 0.25 s past the delay. A quarter of the way from 8 to 10 is
    // 8.5.
    EXPECT_NEAR(X(d), 8 + 2 * 0.25f, kTol);
}

TEST_F(TweenTest, CompletesOnceAtTheEndValue) {
    SceneObject& o = Object();
    int completions = 0;
    Tween t = Tweens::Scale(o, {2, 3, 4}, 0.5f).OnComplete([&] { ++completions; });
    // 29 and then 31 frames lie on either side of the 0.5 s end. Frame 30 itself is not checked,
    // because the summed float times may fall just short of it.
    Frames(29);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completions, 0);
    Frames(2);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(o.transform().localScale(), (Vec3{2, 3, 4})) << "ends exactly on the target";
    Frames(60);
    t.Kill(true);  // a late kill of an ended tween does nothing
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, KillStopsWhereItIsAndCompletesOnlyWhenAsked) {
    SceneObject& a = Object();
    SceneObject& b = Object();
    int doneA = 0, doneB = 0;
    Tween ta = Tweens::MoveLocal(a, {6, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++doneA; });
    Tween tb = Tweens::MoveLocal(b, {6, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++doneB; });
    Frames(30);
    ta.Kill();
    tb.Kill(true);
    // Both were at 3 after half a second: the plain kill leaves a there, while Kill(true) moves b
    // to its end at once, before another frame runs.
    EXPECT_NEAR(X(a), 3, kTol);
    EXPECT_EQ(X(b), 6);
    Frames(60);
    EXPECT_NEAR(X(a), 3, kTol) << "a killed tween never moves again";
    EXPECT_EQ(doneA, 0);
    EXPECT_EQ(doneB, 1);
    EXPECT_FALSE(ta.IsActive() || tb.IsActive());

    // Kill(true) before the tween has started still starts from the current value and lands on the end.
    SceneObject& c = Object({1, 0, 0});
    int doneC = 0;
    // SetRelative makes the end value an offset from the start: 1 + 2 = 3. No frame runs before
    // the kill, so the kill itself must read the start, set the end value and run the callback.
    Tween tc = Tweens::MoveLocal(c, {2, 0, 0}, 1.0f).SetRelative().SetDelay(5).OnComplete([&] { ++doneC; });
    tc.Kill(true);
    EXPECT_EQ(X(c), 3);
    EXPECT_EQ(doneC, 1);
}

TEST_F(TweenTest, PauseHoldsTheTweenUntilPlay) {
    SceneObject& o = Object();
    Tween t = Tweens::MoveLocal(o, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Frames(15);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // These 60 frames are longer than the whole tween, yet x stays at a quarter. After Play the
    // tween goes on from there, so 15 more frames bring it to a half.
    Frames(60);
    EXPECT_NEAR(X(o), 0.25f, kTol);
    t.Play();
    EXPECT_TRUE(t.IsPlaying());
    Frames(15);
    EXPECT_NEAR(X(o), 0.5f, kTol);
}

// One row of the loop tests. The atBoundaries list needs an entry for each loop, since the test
// steps once per entry and expects completion after the last one.
struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    std::vector<float> atBoundaries;  // x after each 0.5 s loop (x runs 0 -> 1 in the first loop)
};

// Joins the scene fixture with GoogleTest's parameter interface, so that each case gets a new
// scene.
class TweenLoops : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ValuesAtLoopBoundariesAndMidLoop) {
    const LoopCase& c = GetParam();
    SceneObject& o = Object();
    int completions = 0;
    Tween t =
        Tweens::MoveLocal(o, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completions;
        });
    for (std::size_t i = 0; i < c.atBoundaries.size(); ++i) {
        Frames(15);  // the middle of loop i
        const float from = i == 0 ? 0 : c.atBoundaries[i - 1];
        // A restarted loop runs 0 to 1 again, so its middle is 0.5. The other kinds go from the
        // last boundary to the next: loop 1 of Incremental runs 1 to 2 and has its middle at 1.5,
        // while loop 1 of Yoyo runs 1 to 0.
        const float mid = c.type == LoopType::Restart ? 0.5f : (from + c.atBoundaries[i]) / 2;
        EXPECT_NEAR(X(o), mid, kTol) << "middle of loop " << i;
        Frames(15);
        // A restart jumps back at the boundary, so only the continuous kinds are checked on it.
        if (c.type != LoopType::Restart || i + 1 == c.atBoundaries.size()) {
            EXPECT_NEAR(X(o), c.atBoundaries[i], kTol) << "end of loop " << i;
        }
    }
    // A spare frame, in case the summed frame times ended slightly short of the total.
    Frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(X(o), c.atBoundaries.back()) << "the final value is exact";
}

// An even number of yoyo loops ends back at the start value 0, so the exact final value is not
// always the tween's target.
INSTANTIATE_TEST_SUITE_P(Loops, TweenLoops,
                         ::testing::Values(LoopCase{"Restart", LoopType::Restart, 3, {1, 1, 1}},
                                           LoopCase{"YoyoOdd", LoopType::Yoyo, 3, {1, 0, 1}},
                                           LoopCase{"YoyoEven", LoopType::Yoyo, 2, {1, 0}},
                                           LoopCase{"Incremental", LoopType::Incremental, 3, {1, 2, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, EndlessLoopsNeverCompleteButKillCanFinishThem) {
    SceneObject& o = Object();
    int completions = 0;
    Tween t = Tweens::MoveLocal(o, {1, 0, 0}, 0.5f)
                  .SetEase(Ease::Linear)
                  .SetLoops(-1, LoopType::Incremental)
                  .OnComplete([&] { ++completions; });
    // 600 frames are 10 s or 20 loops, each of which adds 1 to x. Drift adds up over that many
    // frames, hence the wider tolerance below.
    Frames(600);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completions, 0);
    Frames(15);  // middle of loop 20: x runs 20 -> 21
    EXPECT_NEAR(X(o), 20.5f, 1e-2f);
    // An endless tween has no last loop, so completing it means finishing the one it is in: from
    // 20.5 to 21, with the callback run once.
    t.Kill(true);  // to the end of the current loop
    EXPECT_NEAR(X(o), 21, 1e-2f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DestroyedTargetEndsQuietly) {
    SceneObject& o = Object();
    const ObjectId id = o.id();
    int completions = 0, setterCalls = 0;
    Tween move = Tweens::MoveLocal(o, {1, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    // This tween is tied to the object only by its id and its setter never touches the object, so
    // the call count shows whether the tween itself stops when the object is gone.
    Tween value = Tweens::Float(
                      scene, id, [] { return 0.0f; }, [&](float) { ++setterCalls; }, 1, 1.0f)
                      .OnComplete([&] { ++completions; });
    Frames(10);
    const int callsBefore = setterCalls;
    scene.Destroy(o);
    Frames(120);
    EXPECT_EQ(scene.FindById(id), nullptr);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(setterCalls, callsBefore);
    EXPECT_FALSE(move.IsActive() || value.IsActive());
    move.Kill(true);  // safe on an ended tween whose target is gone
    EXPECT_EQ(completions, 0);

    // Destroyed during the tween's own delay, and killed with completion after: still nothing runs.
    SceneObject& p = Object();
    Tween late = Tweens::MoveLocal(p, {1, 0, 0}, 1.0f).SetDelay(1).OnComplete([&] { ++completions; });
    scene.Destroy(p);
    // No frame runs between the destruction and this kill, so the kill has to notice the missing
    // target by itself.
    late.Kill(true);
    Frames(120);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, HandlesStaySafeWhenTheirSlotIsReused) {
    SceneObject& o = Object();
    Tween first = Tweens::MoveLocal(o, {1, 0, 0}, 0.1f);
    Frames(10);
    ASSERT_FALSE(first.IsActive());
    Tween second = Tweens::MoveLocal(o, {5, 0, 0}, 1.0f);  // takes the freed slot
    // If the old handle still reached the slot, either call would leave the second tween not
    // playing.
    first.Kill();
    first.Pause();
    EXPECT_TRUE(second.IsPlaying()) << "an old handle never reaches the slot's new tween";
    EXPECT_NE(first.id(), second.id());
    // A handle that was never given a tween accepts calls and reports itself inactive.
    Tween none;
    none.Kill(true);
    EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    SceneObject& a = Object();
    SceneObject& b = Object();
    Tweens::MoveLocal(a, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Tweens::MoveLocal(b, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetUnscaled();
    // With a scale of 0 scaled time stands still, so a does not move while b covers half its way
    // in 0.5 s.
    scene.time().SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(X(a), 0);
    EXPECT_NEAR(X(b), 0.5f, kTol);
}

TEST_F(TweenTest, EaseAndOvershootShapeTheMotion) {
    SceneObject& o = Object();
    Tweens::MoveLocal(o, {2, 0, 0}, 1.0f).SetEase(Ease::OutBack, 0.6f);
    Frames(30);
    // OutBack(0.5) with overshoot s: 1 + (s + 1) * (-0.5)^3 + s * (-0.5)^2.
    const float s = 0.6f;
    // With s = 0.6 this is 2 * (1 - 0.2 + 0.15) = 1.9.
    EXPECT_NEAR(X(o), 2 * (1 - (s + 1) / 8 + s / 4), kTol);
    Frames(31);
    EXPECT_EQ(X(o), 2);
}

TEST_F(TweenTest, ACompletionMayStartTheNextTweenOfTheSameObject) {
    // A card turn: a quarter turn, then back, started from the first one's completion.
    SceneObject& card = Object();
    bool secondDone = false;
    Tweens::LocalRotate(card, {0, -90, 0}, 0.3f).OnComplete([&] {
        // The end value is already set when the callback runs, so the second turn has -90 to start
        // from.
        EXPECT_EQ(card.transform().localEulerAngles().y, -90);
        Tweens::LocalRotate(card, {0, 0, 0}, 0.5f).OnComplete([&] { secondDone = true; });
    });
    // 0.3 s are 18 frames; the 19th makes sure the first turn has completed.
    Frames(19);
    EXPECT_TRUE(Tweens::IsTweening(card));
    EXPECT_LT(card.transform().localEulerAngles().y, -80) << "the second turn starts in the next frame";
    Frames(35);
    EXPECT_TRUE(secondDone);
    EXPECT_EQ(card.transform().localEulerAngles().y, 0);
    EXPECT_FALSE(Tweens::IsTweening(card));
}

TEST_F(TweenTest, GenericFloatAndDelayedCall) {
    float v = 3;
    Tween f = Tweens::Float(
                  scene, 0, [&] { return v; }, [&](float x) { v = x; }, 5, 0.5f)
                  .SetEase(Ease::Linear);
    std::vector<float> seen;
    Tweens::Value(scene, 10, 20, 0.5f, [&](float x) { seen.push_back(x); });
    int called = 0;
    Tweens::DelayedCall(scene, 0.25f, [&] { ++called; });
    // 14 frames are 0.233 s, before the call is due. Frame 15 falls right on 0.25 s, where
    // rounding could decide either way, so the call is checked only after frame 16.
    Frames(14);
    EXPECT_EQ(called, 0);
    Frames(1);
    // Halfway from 3 to 5.
    EXPECT_NEAR(v, 4, kTol);
    Frames(1);
    EXPECT_EQ(called, 1);
    Frames(30);
    EXPECT_EQ(v, 5);
    EXPECT_FALSE(f.IsActive());
    ASSERT_FALSE(seen.empty());
    // The first value seen is the one after a full frame, 10 + 10 / 30 or about 10.33; the setter
    // is not called with the start value 10.
    EXPECT_NEAR(seen.front(), 10 + 10 * kFrame / 0.5f, kTol);
    EXPECT_EQ(seen.back(), 20);
}

TEST_F(TweenTest, KillAllStopsOnlyThatObjectsTweens) {
    SceneObject& a = Object();
    SceneObject& b = Object();
    int completions = 0;
    Tweens::MoveLocal(a, {1, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    Tweens::Scale(a, {2, 2, 2}, 1.0f).OnComplete([&] { ++completions; });
    Tween other = Tweens::MoveLocal(b, {1, 0, 0}, 1.0f);
    Frames(5);
    // The result is the number of tweens killed. The later call returns 1, so tweens killed
    // earlier are not counted again.
    EXPECT_EQ(Tweens::KillAll(a), 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(completions, 0);

    Tweens::MoveLocal(a, {7, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    // With completion requested, the tween jumps to its end and runs its callback inside the call,
    // with no frame needed.
    EXPECT_EQ(Tweens::KillAll(a, true), 1);
    EXPECT_EQ(X(a), 7);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensDuringTheFrame) {
    SceneObject& o = Object();
    Tween victim = Tweens::MoveLocal(o, {5, 0, 0}, 1.0f);
    int made = 0;
    // The callback runs while the system is stepping its tweens. The victim is killed from there,
    // and the 300 new tweens have to survive and finish by about 0.3 s, well within the 60 frames.
    Tweens::DelayedCall(scene, 0.1f, [&] {
        Tweens::KillAll(o);
        for (int i = 0; i < 300; ++i)  // grows the pool while it is being stepped
            Tweens::MoveLocal(o, {1, 0, 0}, 0.2f).OnComplete([&] { ++made; });
    });
    Frames(60);
    EXPECT_FALSE(victim.IsActive());
    // Every new tween must complete exactly once; a lost or repeated one would change the count.
    EXPECT_EQ(made, 300);
    EXPECT_EQ(X(o), 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, ASceneWithoutATweenSystemAnimatesNothing) {
    // A separate scene, to which no tween system is added. Creating a tween there yields an
    // inactive handle, and the queries answer false and 0.
    Scene bare;
    SceneObject& o = bare.CreateObject("o");
    int completions = 0;
    Tween t = Tweens::MoveLocal(o, {1, 0, 0}, 0.1f).OnComplete([&] { ++completions; });
    bare.Frame(kFrame);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(X(o), 0);
    EXPECT_FALSE(Tweens::IsTweening(o));
    EXPECT_EQ(Tweens::KillAll(o), 0);
}

}  // namespace
