#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "scene/AutoCompleteUi.h"
#include "scene/CoinsUi.h"
#include "scene/UndoHintUi.h"
#include "table/TableFixture.h"

namespace engine {
class Button;
}
class SaveController;

// The card table with everything a player works it with: a save controller (10 coins), the coin rule,
// counter and effects, the undo and hint buttons with the hint controller and the move counter, and the
// automatic-finish button with its input block, on the table fixture (headless runtime, fixed 1/60 s
// frames, touches through the real input path).
class TableUiFixture : public TableFixture {
  protected:
    // Lets a derived fixture change the finish settings before the scene is built.
    virtual void TweakFinish(AutoCompleteUiSettings& /*settings*/) {}

    // Puts the cards of a suit on their foundation, ace up to `upToRank`, without animation.
    void Home(Suit suit, int upToRank);
    // Every card not on a foundation goes face up into the columns, one suit per column in descending
    // rank, none linked (same-suit cards form no run).
    void LayOpenRest();
    // `n` cards for the stock, none of them an ace, a king or one of `except`, in deck order.
    std::vector<Card*> StockCards(int n, std::initializer_list<Card*> except = {});

    engine::Vec2 CentreOf(const engine::Button* button);
    // Drops the card (with its run) where it would lie on the target column card.
    void DragOnto(Card* card, const Card* target);
    // A tap on the stock pile, then the draw lands.
    void TapStock();
    void PressUndo() { Tap(CentreOf(ui.undoButton)); }
    void PressHint() { Tap(CentreOf(ui.hintButton)); }
    void PressAutoComplete() { Tap(CentreOf(finish.autoCompleteButton)); }

    int Coins() const;
    // The coins stored under the preference "pd" (what a restart would load).
    int StoredCoins();

    CoinsUiObjects coins;
    UndoHintUi ui;
    AutoCompleteUiObjects finish;
    SaveController* save = nullptr;

  private:
    void BuildExtras(engine::Scene& scene) override;
    std::uint64_t Seed() const override { return 515; }
};
