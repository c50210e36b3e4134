#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "solver/Position.h"
#include "solver/Rules.h"

class Card;
class GameController;
class Tableau;
class Foundation;

// The bridge between the table's objects and the solver: the position the table shows, and which
// objects a solver move names.
namespace SolverTable {

solver::CardId IdOf(const Card& card);

// The table as a solver position, or nothing while it is in a state the rules do not know (a deal
// running, a column top face down, a waste that is not the cards before the stock's index).
std::optional<solver::Position> Read(const GameController& gc);

// Everything Read looks at, written into `out` (its storage is reused): two tables with the same
// fingerprint read as the same position (or both as none), so a caller that reads every frame can keep
// the last reading while the fingerprint stands. Cheaper than Read: no hashing, no check of the rules.
void Fingerprint(const GameController& gc, std::vector<std::uint64_t>& out);

// The deal laid out but not yet flown in: each column's top as it will be turned up, the stock in its
// order after the deal's first draw.
std::optional<solver::Position> ReadDeal(const GameController& gc);

// The objects a move names on this table, as a player would touch them.
struct Touch {
    Card* card = nullptr;              // the card to move (for a run, its bottom card); none for a draw
    Tableau* column = nullptr;         // the target column, when the move goes to a column
    Card* target = nullptr;            // the card it goes onto; none for an empty column
    Foundation* foundation = nullptr;  // the target foundation, when the move goes home
};
// Nothing when the move does not fit the table (its card is not where the move takes it from).
std::optional<Touch> Resolve(const GameController& gc, const solver::Move& move);

}  // namespace SolverTable
