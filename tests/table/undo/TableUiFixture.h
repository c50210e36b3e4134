#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Runtime.h"
#include "engine/core/Math.h"
#include "scene/AutoCompleteUi.h"
#include "scene/CoinsUi.h"
#include "scene/TableBuilder.h"
#include "scene/UndoHintUi.h"
#include "table/Card.h"
#include "table/CardTypes.h"

namespace engine {
class Button;
}
class SaveController;

// The card table with everything a player works it with: a save controller (10 coins), the coin rule,
// counter and effects, the undo and hint buttons with the hint controller and the move counter, and the
// automatic-finish button with its input block. Built into a headless runtime, stepped in fixed 1/60 s
// frames; touches go through the real input path.
class TableUiFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Lets a derived fixture change the finish settings before the scene is built.
    virtual void TweakFinish(AutoCompleteUiSettings& /*settings*/) {}

    engine::Scene& scene() { return _runtime->scene(); }
    void Step(int frames = 1);
    void Wait(float seconds);  // whole frames, rounded up

    // Deals, settles, then empties every pile (and the undo list) so a test lays out exactly the cards
    // it needs; state Playing.
    void ClearTable();
    // Lays the cards bottom-up into a column; the first `closed` face down, the rest an open linked run.
    void Lay(int column, std::initializer_list<Card*> cards, int closed = 0);
    // Puts the cards of a suit on their foundation, ace up to `upToRank`, without animation.
    void Home(Suit suit, int upToRank);
    // Every card not on a foundation goes face up into the columns, one suit per column in descending
    // rank, none linked (same-suit cards form no run).
    void LayOpenRest();
    // Makes `cards` the stock list (draw order) with the draw index at 0 and nothing shown.
    void SetStock(const std::vector<Card*>& cards);
    // `n` cards for the stock, none of them an ace, a king or one of `except`, in deck order.
    std::vector<Card*> StockCards(int n, std::initializer_list<Card*> except = {});
    Card* C(int rank, Suit suit);  // rank 1 (ace) .. 13 (king)

    engine::Vec2 ScreenOf(engine::Vec3 world);
    engine::Vec2 ScreenOf(const Card* card);
    engine::Vec2 CentreOf(const engine::Button* button);
    void Press(engine::Vec2 px);
    void MoveTo(engine::Vec2 px);
    void Release(engine::Vec2 px);
    void Tap(engine::Vec2 px);
    void DoubleTap(const Card* card);
    // Grabs the card where it shows (a covered card by its upper strip) and drags its centre to world.
    void DragCardTo(Card* card, engine::Vec3 world, float seconds = 0.4f);
    // Drops the card (with its run) where it would lie on the target column card.
    void DragOnto(Card* card, const Card* target);
    // A tap on the stock pile, then the draw lands.
    void TapStock();
    void PressUndo() { Tap(CentreOf(ui.undoButton)); }
    void PressHint() { Tap(CentreOf(ui.hintButton)); }
    void PressAutoComplete() { Tap(CentreOf(finish.autoCompleteButton)); }

    // How many times a clip of that name started playing so far.
    int Played(const std::string& clip);
    int Coins() const;
    // The coins stored under the preference "pd" (what a restart would load).
    int StoredCoins();

    TableObjects t;
    CoinsUiObjects coins;
    UndoHintUi ui;
    AutoCompleteUiObjects finish;
    SaveController* save = nullptr;

  private:
    std::filesystem::path _dataDir;
    std::unique_ptr<engine::Runtime> _runtime;
};
