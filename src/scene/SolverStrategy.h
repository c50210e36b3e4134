#pragma once

#include <optional>
#include <vector>

#include "scene/AutoplayStrategy.h"
#include "solver/Position.h"
#include "solver/Rules.h"
#include "solver/Solver.h"

struct TableObjects;

// Plays the solver's winning line: the position on the table is solved once and the line followed move
// by move while the table stays on it (after an undo it goes on from the position undone to; any other
// change solves again). Where the solver finds no win, or the table is not in a state it reads, the
// simple strategy plays instead: to the end of a lost deal, and for a few moves after an undecided search.
class SolverStrategy {
  public:
    // A node budget alone, so that a run repeats exactly whatever the machine's speed.
    static constexpr solver::Limits kDefaultLimits{1'500'000, 1e9, nullptr};
    // After an undecided search the simple strategy plays this many moves before the solver tries again
    // (with a fifth of the budget).
    static constexpr int kMovesBeforeRetry = 12;

    explicit SolverStrategy(solver::Limits limits = kDefaultLimits) : _limits(limits) {}

    std::optional<PlannedMove> Choose(const TableObjects& table);
    // A new deal: the solver gets its chance again (after a deal it could not win, the simple strategy
    // plays that deal to its end).
    void NewGame() {
        _gaveUp = false;
        _cooling = 0;
        _firstSolve = true;
        _expected.reset();
        _passed.clear();
    }
    // Deals whose first position the solver proved winnable.
    int dealsProved() const { return _dealsProved; }
    int solves() const { return _solves; }
    // After a move of the line has been made: whether the table shows exactly the position the solver's
    // rules lead to (always true while the simple strategy plays). A difference is a fault in the rules
    // of the table or of the solver.
    bool TableAsExpected(const TableObjects& table) const;
    // Moves of winning lines made so far.
    int lineMoves() const { return _lineMoves; }

    // The player's gesture for a solver move on this table; nothing when the move does not fit it.
    static std::optional<PlannedMove> Planned(const TableObjects& table, const solver::Move& move);

  private:
    solver::Limits _limits;
    solver::Solver _solver;
    AutoplayStrategy _fallback;
    std::vector<solver::Move> _line;
    std::size_t _next = 0;
    std::optional<solver::Position> _expected;  // the table the next move of the line is for
    std::vector<solver::Position> _passed;      // the tables the moves made of the line were for
    int _solves = 0;
    bool _gaveUp = false;
    int _cooling = 0;         // moves the simple strategy still plays before the solver tries again
    bool _following = false;  // the last move chosen came from the line
    int _lineMoves = 0;
    bool _firstSolve = true;
    int _dealsProved = 0;
};
