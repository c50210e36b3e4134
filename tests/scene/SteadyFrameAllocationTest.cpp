// A steady frame of the whole game allocates nothing: the table in play, the menu open and the award
// running each go 120 frames without one heap allocation on the frame loop's thread.
#include <chrono>
#include <thread>

#include "SceneFixture.h"
#include "support/alloc/AllocationCounter.h"
#include "table/ProgressManager.h"

namespace {

class SteadyFrameAllocationTest : public SceneFixture {
  protected:
    SteadyFrameAllocationTest() { settings.dealAtLaunch = false; }

    // Heap allocations over `frames` frames, and the call stack of the first one (to say where a
    // rare one on a loaded machine came from).
    struct Allocations {
        std::uint64_t count = 0;
        std::string firstStack;
    };
    Allocations AllocationsOver(int frames) {
        testsupport::AllocationCounter counter;
        app().Step(frames);
        const std::uint64_t count = counter.count();
        return {count, count > 0 ? counter.FirstStack() : std::string()};
    }

    std::string FirebaseStatus() {
        const nlohmann::json state = app().State();
        for (const auto& module : state["analytics"]["modules"]) {
            if (module.contains("kind") && module["kind"] == "Firebase" && module.contains("status"))
                return module["status"].get<std::string>();
        }
        return "";
    }
    // Steps frames, with a little wall-clock time between them, until `done` holds (at most 10 s):
    // for answers that come from worker threads, whose hand-over is their work, not a steady frame's.
    template <typename Done>
    bool StepUntil(Done done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end) {
            app().Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // The analytics' dependency check answers after a delay of wall-clock time.
    void AwaitStartUpChecks() {
        ASSERT_TRUE(StepUntil([&] { return FirebaseStatus() == "Available"; }));
    }
    // The table's background check answers when it is done, many frames later on a loaded machine.
    void AwaitTableCheck() {
        ASSERT_TRUE(StepUntil([&] { return app().State()["solver"]["verdict"] != "pending"; }));
    }
};

TEST_F(SteadyFrameAllocationTest, PlayingTableMenuOpenAndAwardAllocateNothing) {
    Launch();
    PlayFromStartScreen();
    AwaitStartUpChecks();
    app().Step(60);     // every texture and pool made once
    AwaitTableCheck();  // of the table as it lies now, the deal done
    app().Step(5);
    const Allocations playing = AllocationsOver(120);
    EXPECT_EQ(playing.count, 0u) << "the table in play; the first from:\n" << playing.firstStack;

    TapButton("menu");
    app().Wait(1.5f);
    ASSERT_EQ(app().State()["screens"]["menuOpen"], true);
    app().Step(30);
    const Allocations menuOpen = AllocationsOver(120);
    EXPECT_EQ(menuOpen.count, 0u) << "the menu open; the first from:\n" << menuOpen.firstStack;
    app().gestures().Tap({20, 480});  // the underlay closes it
    app().Wait(1.5f);

    t().progress->GameWon();
    app().Wait(1.0f);
    ASSERT_EQ(app().State()["screens"]["award"]["running"], true);
    const Allocations award = AllocationsOver(120);
    EXPECT_EQ(award.count, 0u) << "the award; the first from:\n" << award.firstStack;
}

}  // namespace
