// Compiled into every test program that links the game: before each test the game's process-wide state
// is put back as the program starts, so no test inherits what an earlier one left behind.
#include <gtest/gtest.h>

#include "ui/state/GameManager.h"
#include "ui/viewport/OrientationController.h"
#include "ui/viewport/ScreenHelper.h"

namespace {

void ResetProcessState() {
    GameManager::CurrentGameState = GameState::Idle;
    ScreenHelper::deviceType = ScreenHelper::DeviceType::Editor;
    ScreenHelper::portraitAR = 0;
    ScreenHelper::landscapeAR = 0;
    OrientationController::readAccelerometerRotation = nullptr;
}

class ResetBeforeEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ResetProcessState(); }
};

[[maybe_unused]] const bool g_registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);
    return true;
}();

}  // namespace
