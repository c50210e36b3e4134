#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Runtime.h"
#include "engine/core/Math.h"
#include "scene/CoinsUi.h"
#include "scene/TableBuilder.h"
#include "scene/UndoHintUi.h"
#include "table/Card.h"
#include "table/CardTypes.h"

namespace engine {
class Button;
}
class SaveController;

// The card table with the coin rule, a UI layer holding the undo and hint buttons (BuildUndoHintUi),
// the hint controller and the move counter, built into a headless runtime and stepped in fixed 1/60 s
// frames. Touches go through the real input path.
class UndoHintFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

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

    // How many times a clip of that name started playing so far.
    int Played(const std::string& clip);
    int Coins() const;

    TableObjects t;
    CoinsUiObjects coins;
    UndoHintUi ui;
    UndoHintSettings settings;
    SaveController* save = nullptr;

  private:
    std::filesystem::path _dataDir;
    std::unique_ptr<engine::Runtime> _runtime;
};
