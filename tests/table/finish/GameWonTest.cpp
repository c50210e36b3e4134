/*
 * Plays the last card of an almost finished table and checks what the win sets off, in which order
 * and how often. LayOneLeft leaves the king of spades as the only card to play, and WinByHand or
 * the automatic finish sends it home. The tests then watch the events and callbacks of t.progress,
 * the clips that started and the uploads collected in cloud. Every test has to lay the table
 * before it wins.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/UiLayer.h"
#include "player/ICloudSave.h"
#include "player/SaveController.h"
#include "table/Foundation.h"
#include "table/GameController.h"
#include "table/ProgressManager.h"
#include "table/Tableau.h"
#include "table/UndoController.h"
#include "table/undo/TableUiFixture.h"

namespace {

using S = Suit;

// Stands in for the cloud: it keeps the user ID of each upload and drops the data, so a test can
// count uploads and see whose they were.
struct CloudRecorder : ICloudSave {
    std::vector<std::string> uploads;
    void GetFirebaseData(const std::string&) override {}
    void SaveToFirebase(const std::string& userID, const std::string&) override { uploads.push_back(userID); }
};

class GameWonTest : public TableUiFixture {
  protected:
    void SetUp() override {
        TableUiFixture::SetUp();
        // The base SetUp has to come first, because save is null until BuildExtras has created the
        // controller.
        save->cloudSave = &cloud;
        save->playerData.usingFirebase = true;
        save->playerData.userID = "player-1";
    }

    // 51 cards home, the king of spades alone in the first column.
    void LayOneLeft() {
        ClearTable();
        Home(S::Hearts, 13);
        Home(S::Diamonds, 13);
        Home(S::Clubs, 13);
        Home(S::Spades, 12);
        Lay(0, {C(13, S::Spades)});
        // 13 + 13 + 13 + 12 = 51 cards are home; the score is set to match, so the king brings it
        // to 52.
        t.progress->score = 51;
    }

    void WinByHand() {
        t.gameController->DoubleClick(C(13, S::Spades));
        Wait(0.5f);
    }

    CloudRecorder cloud;
};

TEST_F(GameWonTest, AHandWonGameStopsTheGameSavesWithTheCloudCopyAndPlaysTheWinSoundOnce) {
    LayOneLeft();
    // Set by hand, so that finding it false afterwards shows that the win cleared it.
    t.gameController->IsGameRunning = true;
    int wonEvents = 0;
    // The order is checked inside the handler, since after the wait the sound and the upload have
    // both happened.
    auto sub = t.progress->OnGameWon.SubscribeScoped([&] {
        ++wonEvents;
        EXPECT_EQ(Played("win"), 0) << "the event comes before the sound";
        EXPECT_TRUE(cloud.uploads.empty()) << "and before the save";
    });
    engine::LogCapture log;
    WinByHand();

    EXPECT_EQ(log.Count("Game won!"), 1);
    EXPECT_EQ(wonEvents, 1);
    EXPECT_TRUE(t.progress->won());
    EXPECT_FALSE(t.gameController->IsGameRunning);
    EXPECT_TRUE(finish.gameWonCanvas->isActiveAndEnabled());
    EXPECT_EQ(Played("win"), 1);
    EXPECT_EQ(cloud.uploads, std::vector<std::string>{"player-1"})
        << "the coin of the last card is saved locally only";
    EXPECT_EQ(StoredCoins(), Coins());

    // Taking the king back and playing it again wins nothing more.
    t.undoController->Undo();
    Step();
    // The undo takes the score back to 51, yet the second win leaves the event, sound and upload
    // counts at 1.
    ASSERT_EQ(t.progress->score, 51);
    WinByHand();
    EXPECT_EQ(t.progress->score, 52);
    EXPECT_EQ(wonEvents, 1);
    EXPECT_EQ(Played("win"), 1);
    EXPECT_EQ(cloud.uploads.size(), 1u);
}

TEST_F(GameWonTest, TheAwardRunsFirstAndTheStartScreenAfterItThenTheWinIsCompleted) {
    LayOneLeft();
    std::vector<std::string> calls;
    std::function<void()> awardDone, screenShown;
    t.progress->winningScreen = [&](std::function<void()> onComplete) {
        calls.push_back("award");
        // Holding the callback keeps the award unfinished, so the start screen cannot appear until
        // the test calls it.
        awardDone = std::move(onComplete);
    };
    t.progress->startScreen = [&](bool animate, std::function<void()> onShown) {
        calls.push_back(animate ? "start screen animated" : "start screen");
        screenShown = std::move(onShown);
    };
    auto won = t.progress->OnGameWon.SubscribeScoped([&] { calls.push_back("won"); });
    auto completed = t.progress->OnGameWonCompleted.SubscribeScoped([&] { calls.push_back("completed"); });

    WinByHand();
    ASSERT_EQ(calls, (std::vector<std::string>{"award", "won"}));
    ASSERT_TRUE(awardDone);
    awardDone();
    ASSERT_EQ(calls.back(), "start screen animated");
    ASSERT_TRUE(screenShown);
    screenShown();
    EXPECT_EQ(calls, (std::vector<std::string>{"award", "won", "start screen animated", "completed"}));
}

TEST_F(GameWonTest, EveryWonGamePlaysTheSoundOnceWhetherFinishedByHandOrAutomatically) {
    LayOneLeft();
    WinByHand();
    EXPECT_EQ(Played("win"), 1);

    // The next deal starts a new game: a new win plays the sound again, once, through the finish.
    LayOneLeft();
    // Laying the table again has cleared the won state, while the sound and upload counts run on
    // from 1 to 2.
    EXPECT_FALSE(t.progress->won());
    t.progress->CheckAutoComplete();
    ASSERT_TRUE(t.progress->CanAutoComplete());
    t.progress->AutoComplete();
    Wait(0.5f);
    EXPECT_TRUE(t.progress->won());
    EXPECT_EQ(Played("win"), 2);
    EXPECT_EQ(cloud.uploads.size(), 2u);
}

}  // namespace
