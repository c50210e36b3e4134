/*
 * Checks delayed actions in a headless scene whose time moves only when a test steps it. SetUp
 * puts two runners in the scene before Start(), and the tests then queue actions through the
 * static RunAfterDelay and count the runs after stepping past, or just short of, the delay.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "ui/helpers/DelayRunner.h"
#include "ui/helpers/HeadlessUiScene.h"

namespace popuptest {
namespace {

class DelayRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        runner = &app.scene().CreateObject("DelayRunner").AddComponent<DelayRunner>();
        second = &app.scene().CreateObject("SecondRunner");
        second->AddComponent<DelayRunner>();
        app.Start();
    }
    HeadlessUiScene app;
    DelayRunner* runner = nullptr;
    // Not to be dereferenced after app.Start(): this object is expected to be gone by then, so the
    // test looks it up by name.
    engine::SceneObject* second = nullptr;
};

TEST_F(DelayRunnerTest, TheFirstRunnerIsTheInstanceAndALaterOneRemovesItsObject) {
    EXPECT_EQ(DelayRunner::Instance(), runner);
    EXPECT_EQ(app.scene().Find("SecondRunner"), nullptr);
}

TEST_F(DelayRunnerTest, ZeroDelayRunsInTheNextFrame) {
    int runs = 0;
    const auto frame = app.scene().time().frameCount();
    DelayRunner::RunAfterDelay(0, [&] { ++runs; });
    EXPECT_EQ(runs, 0);  // never at once
    app.Step();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(app.scene().time().frameCount(), frame + 1);
    app.Step(3);
    EXPECT_EQ(runs, 1);
}

TEST_F(DelayRunnerTest, ADelayWaitsThatMuchGameTime) {
    int runs = 0;
    DelayRunner::RunAfterDelay(0.5f, [&] { ++runs; });
    DelayRunner::RunAfterDelay(0.5f, nullptr);  // no action: nothing to call, no crash
    app.Wait(0.45f);
    EXPECT_EQ(runs, 0);
    // The first wait is 27 frames (0.45 s); these 6 more make 33, or 0.55 s, just past the delay.
    app.Wait(0.1f);
    EXPECT_EQ(runs, 1);
}

TEST_F(DelayRunnerTest, ActionsStopWithTheRunnersObject) {
    int runs = 0;
    DelayRunner::RunAfterDelay(0.1f, [&] { ++runs; });
    runner->object().SetActive(false);
    app.Wait(0.3f);
    EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace popuptest
