/*
 * Tests sequences, which place tweens, callbacks and pauses on one timeline and step them
 * together. Each test builds a timeline with Insert, Append, Join or callbacks, advances the
 * fixture's scene by whole frames and compares positions, scales and a log of callbacks with
 * hand-worked times. At 60 frames a second, 15 frames are 0.25 s. The tests also cover killing and
 * pausing a timeline, and what becomes of it when one of its items goes away early.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

using SequenceTest = TweenFixture;

TEST_F(SequenceTest, ItemsStartAtTheirInsertTimesAndCallbacksRunInOrder) {
    SceneObject& a = Object({0, 0, 0});
    SceneObject& b = Object({0, 0, 0});
    std::vector<std::string> log;
    Sequence seq = Tweens::CreateSequence(scene);
    // Inserted out of order on purpose: the timeline orders them by time.
    seq.InsertCallback(0.3f, [&] { log.push_back("c0.3"); })
        .Insert(0.1f, Tweens::MoveLocal(b, {1, 0, 0}, 0.15f).SetEase(Ease::Linear).OnComplete([&] {
            log.push_back("b done");
        }))
        .Insert(0.05f, Tweens::MoveLocal(a, {1, 0, 0}, 0.1f).SetEase(Ease::Linear).OnComplete([&] {
            log.push_back("a done");
        }))
        .InsertCallback(0.1f, [&] { log.push_back("c0.1"); })
        .OnComplete([&] { log.push_back("seq done"); });
    // The last event sets the length: a ends at 0.05 + 0.1 = 0.15 and b at 0.1 + 0.15 = 0.25, both
    // before the callback at 0.3.
    EXPECT_NEAR(seq.duration(), 0.3f, 1e-6f);

    Frames(2);  // 0.033 s: nothing has started
    EXPECT_EQ(X(a), 0);
    b.transform().SetLocalPosition({-1, 0, 0});  // b reads its start when the timeline reaches 0.1
    Frames(4);                                   // 0.1 s
    // a started at 0.05 and takes 0.1 s, so it is halfway.
    EXPECT_NEAR(X(a), 0.5f, kTol);
    Frames(3);  // 0.15 s
    // b is a third of the way from -1 to 1, about -0.33. Had its start been read on creation, it
    // would be near 0.33.
    EXPECT_NEAR(X(b), -1 + 2 * (0.05f / 0.15f), 0.05f);
    EXPECT_TRUE(seq.IsPlaying());
    Frames(20);  // 0.48 s
    EXPECT_EQ(log, (std::vector<std::string>{"c0.1", "a done", "b done", "c0.3", "seq done"}));
    EXPECT_EQ(X(b), 1);
    EXPECT_FALSE(seq.IsActive());
}

// The timeline is the first move over 0..0.25, the second move with the joined scale over
// 0.25..0.5, then 0.25 s of nothing. Join starts beside the last appended tween and so adds no
// length here.
TEST_F(SequenceTest, AppendChainsTweensAndAnIntervalDelaysTheCompletion) {
    SceneObject& o = Object();
    int done = 0;
    double doneAt = 0;
    Sequence seq = Tweens::CreateSequence(scene);
    seq.Append(Tweens::MoveLocal(o, {1, 0, 0}, 0.25f).SetEase(Ease::Linear))
        .Append(Tweens::MoveLocal(o, {3, 0, 0}, 0.25f).SetEase(Ease::Linear))
        .Join(Tweens::Scale(o, {2, 2, 2}, 0.25f))
        .AppendInterval(0.25f)
        .OnComplete([&] {
            ++done;
            doneAt = scene.time().time();
        });
    EXPECT_NEAR(seq.duration(), 0.75f, 1e-6f);
    Frames(15);
    EXPECT_NEAR(X(o), 1, kTol);
    Frames(15);  // 0.5 s: the second move started from where the first ended
    EXPECT_NEAR(X(o), 3, kTol);
    EXPECT_NEAR(o.transform().localScale().x, 2, kTol);
    EXPECT_EQ(done, 0);
    Frames(20);
    EXPECT_EQ(done, 1);
    // Completion is noticed on a frame step, so it may come up to one frame after 0.75 s.
    EXPECT_NEAR(doneAt, 0.75, kFrame + 1e-4);
}

TEST_F(SequenceTest, KillStopsEverythingAndCompletesOnlyWhenAsked) {
    for (bool complete : {false, true}) {
        SceneObject& o = Object();
        std::vector<std::string> log;
        Sequence seq = Tweens::CreateSequence(scene);
        Tween move = Tweens::MoveLocal(o, {4, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
            log.push_back("move done");
        });
        seq.Insert(0, move)
            .InsertCallback(0.1f, [&] { log.push_back("c0.1"); })
            .InsertCallback(0.4f, [&] { log.push_back("c0.4"); })
            .Insert(0.6f, Tweens::Scale(o, {3, 3, 3}, 0.2f))
            .OnComplete([&] { log.push_back("seq done"); });
        Frames(15);  // 0.25 s
        seq.Kill(complete);
        // One more second passes every remaining time on the timeline, so a callback that survived
        // the kill would show up in the log.
        Frames(60);
        EXPECT_FALSE(seq.IsActive());
        EXPECT_FALSE(move.IsActive());
        if (complete) {
            // The remaining items finish in the order of their insert times, not their end times:
            // the move, placed at 0 and due to end at 0.5, completes before the callback at 0.4.
            EXPECT_EQ(log, (std::vector<std::string>{"c0.1", "move done", "c0.4", "seq done"}));
            EXPECT_EQ(X(o), 4);
            EXPECT_EQ(o.transform().localScale().x, 3) << "a tween not yet reached jumps to its end too";
        } else {
            EXPECT_EQ(log, (std::vector<std::string>{"c0.1"}));
            EXPECT_NEAR(X(o), 2, kTol);
            EXPECT_EQ(o.transform().localScale().x, 1);
        }
    }
}

TEST_F(SequenceTest, DelayPauseAndAKilledOrDestroyedItemDoNotStallTheTimeline) {
    SceneObject& gone = Object();
    SceneObject& kept = Object();
    int done = 0;
    Sequence seq = Tweens::CreateSequence(scene);
    Tween killed = Tweens::MoveLocal(kept, {1, 0, 0}, 1.0f);
    seq.Insert(0, Tweens::MoveLocal(gone, {1, 0, 0}, 0.5f))
        .Insert(0, killed)
        .Insert(0, Tweens::Scale(kept, {2, 2, 2}, 0.5f))
        .SetDelay(0.25f)
        .OnComplete([&] { ++done; });
    // 14 frames are 0.233 s, just short of the 0.25 s delay.
    Frames(14);
    EXPECT_EQ(kept.transform().localScale().x, 1) << "still in the timeline's delay";
    seq.Pause();
    Frames(60);
    EXPECT_EQ(kept.transform().localScale().x, 1);
    seq.Play();
    Frames(6);
    scene.Destroy(gone);
    killed.Kill();
    // Without the paused frames, 50 frames or 0.83 s have run. The 0.5 s scale ends at 0.25 + 0.5
    // = 0.75 s, while the killed tween would have lasted until 1.25 s, so done == 1 shows that it
    // no longer holds the timeline open.
    Frames(30);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(kept.transform().localScale().x, 2);
}

TEST_F(SequenceTest, ATweenBelongsToOneTimelineAndIsDrivenOnlyByIt) {
    SceneObject& o = Object();
    Tween t = Tweens::MoveLocal(o, {1, 0, 0}, 0.5f).SetEase(Ease::Linear);
    Sequence first = Tweens::CreateSequence(scene);
    Sequence second = Tweens::CreateSequence(scene);
    first.Insert(0.25f, t);
    second.Insert(0, t);  // ignored: already placed
    first.Pause();
    Frames(30);
    EXPECT_EQ(X(o), 0) << "the paused timeline holds its tween";
    EXPECT_FALSE(second.IsActive()) << "the empty timeline completed at once";
    first.Play();
    Frames(30);
    // 0.5 s of played time less the insert time of 0.25 leaves 0.25 s, half of the tween. The 30
    // paused frames count for nothing.
    EXPECT_NEAR(X(o), 0.5f, kTol);
}

}  // namespace
