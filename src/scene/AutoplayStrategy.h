#pragma once

#include <optional>
#include <string>

struct TableObjects;
class Card;
class Tableau;
class Foundation;

// One thing a player does at the table.
struct PlannedMove {
    enum class Kind {
        DoubleTapHome,      // double-tap `card` so it flies to its foundation
        DragHome,           // drag `card` onto `foundation`
        DragOntoCard,       // drag `card` (with the run on it) onto `target`
        DragToEmptyColumn,  // drag the king `card` (with its run) into the empty `column`
        DrawStock,          // tap the stock pile
    };
    Kind kind = Kind::DrawStock;
    Card* card = nullptr;
    Card* target = nullptr;
    Tableau* column = nullptr;
    Foundation* foundation = nullptr;

    std::string Describe() const;
};

// A simple sound way to play: a card goes home (column tops by a double tap, the waste top by a drag)
// when no card in play could need it or when that turns a face-down card up; then the waste top goes
// onto a column (with three cards to a draw, keeping the stock moving pays most); then runs that
// uncover a face-down card move onto a fitting column top (or, headed by a king, into an empty
// column), from the column with the most face-down cards first; then any card that can go home goes;
// otherwise draw.
// Every move but the draw is progress that cannot be undone by the others (a card home, a face-down
// card fewer, a stock card fewer), so a game always ends.
class AutoplayStrategy {
  public:
    // The move to make on this table at rest, or nothing when there is no card to play at all (no
    // move and nothing left to draw).
    std::optional<PlannedMove> Choose(const TableObjects& table) const;

  private:
    std::optional<PlannedMove> HomeMove(const TableObjects& table, bool safeOnly) const;
    std::optional<PlannedMove> UncoveringMove(const TableObjects& table) const;
    std::optional<PlannedMove> WasteMove(const TableObjects& table) const;
};
