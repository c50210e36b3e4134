#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/Runtime.h"
#include "engine/core/Math.h"
#include "player/SaveController.h"
#include "scene/AutoCompleteUi.h"
#include "scene/CoinsUi.h"
#include "scene/TableBuilder.h"
#include "table/Card.h"
#include "table/CardTypes.h"

// The card table with the coin rule, the coin effects, the automatic-finish button and a save controller,
// built into a headless runtime and stepped in fixed 1/60 s frames. Touches go through the real input
// path.
class FinishFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    virtual void Tweak(AutoCompleteUiSettings& /*settings*/) {}

    engine::Scene& scene() { return _runtime->scene(); }
    void Step(int frames = 1);
    void Wait(float seconds);  // whole frames, rounded up

    // Deals, settles, then empties every pile so a test lays out exactly the cards it needs.
    void ClearTable();
    // Lays the cards bottom-up into a column; the first `closed` face down, the rest an open run.
    void Lay(int column, std::initializer_list<Card*> cards, int closed = 0);
    // Puts the cards on their foundations (ace first) without animation.
    void Home(Suit suit, int upToRank);
    // Every card not yet on a foundation goes into the columns, face up, one suit per column in
    // descending rank, so the automatic finish has `count` cards to play.
    void LayOpenRest();
    Card* C(int rank, Suit suit);  // rank 1 (ace) .. 13 (king)

    engine::Vec2 ScreenOf(engine::Vec3 world);
    void Press(engine::Vec2 px);
    void Release(engine::Vec2 px);
    void Tap(engine::Vec2 px);
    void DragCardTo(Card* card, engine::Vec3 world, float seconds = 0.3f);
    engine::Vec2 ButtonCentre();
    // How many times a clip of that name started playing so far.
    int Played(const std::string& clip);
    int Coins() const { return save->playerData.coins; }
    // The coins stored under the preference "pd" (what a restart would load).
    int StoredCoins();

    TableObjects t;
    CoinsUiObjects coins;
    AutoCompleteUiObjects finish;
    SaveController* save = nullptr;

  private:
    std::filesystem::path _dataDir;
    std::unique_ptr<engine::Runtime> _runtime;
};
