/*
 * Checks how pushed key events turn into key state. A push changes nothing by itself; the next
 * Frame applies it, after which GetKey tells whether the key is held, while GetKeyDown and
 * GetKeyUp hold for that one frame. The fixture gives each test a new scene, so no key stays held
 * from one test to the next.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

struct Keys : ::testing::Test {
    Scene scene;
    // Declared after scene, because its initialiser uses it.
    InputSystem& input = scene.AddSystem<InputSystem>(FramePhase::Input);
    void Frame() { scene.Frame(1.0f / 60.0f); }
};

TEST_F(Keys, DownIsTrueOnlyInItsFrame) {
    input.PushKeyDown(Key::Z);
    EXPECT_FALSE(input.GetKeyDown(Key::Z)) << "nothing changes before the input step";
    Frame();
    EXPECT_TRUE(input.GetKeyDown(Key::Z));
    EXPECT_TRUE(input.GetKey(Key::Z));
    EXPECT_FALSE(input.GetKeyDown(Key::X));
    Frame();
    EXPECT_FALSE(input.GetKeyDown(Key::Z));
    EXPECT_TRUE(input.GetKey(Key::Z)) << "still held";
    input.PushKeyDown(Key::Z);  // a repeat while held is no new press
    Frame();
    EXPECT_FALSE(input.GetKeyDown(Key::Z));
    input.PushKeyUp(Key::Z);
    Frame();
    EXPECT_FALSE(input.GetKey(Key::Z));
    EXPECT_TRUE(input.GetKeyUp(Key::Z));
    Frame();
    EXPECT_FALSE(input.GetKeyUp(Key::Z));
}

// A tap that fits between two frames must not get lost: the press is reported although the key is
// already up.
TEST_F(Keys, PressAndReleaseInOneFrameStillCountsAsDown) {
    input.PushKeyDown(Key::X);
    input.PushKeyUp(Key::X);
    Frame();
    EXPECT_TRUE(input.GetKeyDown(Key::X));
    EXPECT_FALSE(input.GetKey(Key::X));
}

TEST_F(Keys, BackKeyIsEscapeOrBack) {
    for (Key key : {Key::Escape, Key::Back}) {
        input.PushKeyDown(key);
        input.PushKeyUp(key);
        Frame();
        EXPECT_TRUE(input.BackKeyDown());
        Frame();
        EXPECT_FALSE(input.BackKeyDown());
    }
    input.PushKeyDown(Key::Enter);
    Frame();
    EXPECT_FALSE(input.BackKeyDown());
}

TEST_F(Keys, OutOfRangeKeysAreIgnored) {
    input.PushKeyDown(Key::Count);
    input.PushKeyDown(static_cast<Key>(-1));
    Frame();
    EXPECT_FALSE(input.GetKey(Key::Count));
    EXPECT_FALSE(input.GetKeyDown(static_cast<Key>(-1)));
}

}  // namespace
}  // namespace engine
