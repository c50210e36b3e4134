#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "solver/Position.h"
#include "solver/Rules.h"
#include "solver/VisitedSet.h"

namespace solver {

enum class Verdict { Winnable, Lost, Undecided };
const char* VerdictName(Verdict v);  // "winnable", "lost", "undecided"

struct Limits {
    std::uint64_t maxNodes = 3'000'000;
    double maxSeconds = 1.0;
    // Set from another thread to stop a search early; it then answers undecided.
    const std::atomic<bool>* cancel = nullptr;
};

// The cuts the search makes beyond the rules themselves; all are exact. Off, the search is the plain one,
// kept to check the cuts against.
struct Pruning {
    // Drop every position the relaxed game of `Reach.h` already shows lost.
    bool relaxedLoss = true;
    // Count a position as met when one met before has the same cards everywhere and the draws alone
    // lead from its stock's state to this one's: it offers no move the other did not.
    bool drawDominance = true;
};

struct Result {
    Verdict verdict = Verdict::Undecided;
    std::vector<Move> line;  // for a winnable position: every step to the last card home
    std::uint64_t nodes = 0;
    double seconds = 0;
};

// Decides a position exactly: a depth-first search over the positions reachable by the table's rules,
// each met once (positions that differ only in the order of the columns count as one, and so does one
// whose stock the draws alone bring to the state of one met before). Safe cards go
// home from the columns by themselves; the stock is searched as the cards its draws can bring to the top
// (draws change nothing else, so they are made just before the waste card is played); a king already
// at the bottom of its column never moves to an empty one, and one king move stands for all empty
// columns; a position the relaxed game shows lost (a card that can never go home) is not searched. Moves
// are tried in order of promise: cards home and waste cards played first (the fewest draws first; waste
// plays before uncovering moves decide more deals within a budget), then face-down cards uncovered, then
// the rest. The solver keeps its table of met positions between searches; one object
// serves one thread.
class Solver {
  public:
    explicit Solver(Pruning pruning = {}) : _pruning(pruning) {}
    Result Solve(const Position& start, const Limits& limits = {});

  private:
    // True (and the position recorded) when it was not met before.
    bool Meet(const Position& p);

    Pruning _pruning;
    VisitedSet _visited;
};

}  // namespace solver
