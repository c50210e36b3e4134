// After a won game the award ends and the start screen fades back in; play is there for the player at
// once, and the first tap on it deals, even while the award's dimming sheet is still fading out.
#include "SceneFixture.h"
#include "table/GameController.h"
#include "table/ProgressManager.h"

namespace {

class WonGameReturnTest : public SceneFixture {
  protected:
    WonGameReturnTest() { settings.dealAtLaunch = false; }
};

TEST_F(WonGameReturnTest, TheFirstTapOnPlayAfterTheAwardDeals) {
    Launch();
    PlayFromStartScreen();

    int deals = 0;
    auto dealt = t().gameController->OnGameStarted.SubscribeScoped([&] { ++deals; });
    t().progress->GameWon();
    nlohmann::json s;
    for (int i = 0; i < 60 * 20; ++i) {
        app().Step();
        s = app().State();
        if (s["screens"]["startScreen"] == true && s["screens"]["playVisible"] == true &&
            s["screens"]["award"]["running"] == false)
            break;
    }
    ASSERT_EQ(s["screens"]["playVisible"], true) << "the start screen never came back";
    EXPECT_EQ(s["buttons"]["play"]["interactable"], true) << "nothing lies over play now";
    ASSERT_EQ(deals, 0);

    TapButton("play");
    app().Wait(0.5f);
    EXPECT_EQ(deals, 1) << "the tap was dropped";
    EXPECT_EQ(app().State()["isGameRunning"], true);
}

}  // namespace
