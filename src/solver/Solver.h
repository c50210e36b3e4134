#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "solver/Position.h"
#include "solver/RelaxedAnswers.h"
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

// How the solver shares its budget between its main search, the only one that runs to the end, and short
// searches from scratch in other orders of the moves. The time a depth-first search takes to find a win
// has a long tail that depends on its first choices; a short search in another order finds many of those
// wins at once. The k-th short search gets `probeUnit` times the k-th number of the Luby sequence (1 1 2 1
// 1 2 4 ...) positions; after each, the main search gets `mainShare` times as many. Any of them may answer
// a win, with its line; the deal is lost once every search that owes positions has run out of moves (with
// `shareTable` off: once any one of them has).
struct Restarts {
    bool on = true;
    std::uint64_t mainFirst = 4096;  // the main search alone at first: most deals are decided by then
    std::uint64_t probeUnit = 512;   // 256 to 2048 did as well on the hard deals; 512 a little better
    std::uint64_t mainShare = 2;
    // The short searches claim in the main table the positions they meet first, which the main search
    // then skips, and are paused rather than dropped when their budget ends (see `Solver::Solve`): their
    // work counts towards proving a deal lost. Off, each short search is dropped when its budget ends.
    bool shareTable = true;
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
// the rest. Short searches in other orders share the budget (see Restarts). The solver keeps its tables
// of met positions between searches; one object serves one thread.
class Solver {
  public:
    explicit Solver(Pruning pruning = {}, Restarts restarts = {}) : _pruning(pruning), _restarts(restarts) {}
    Result Solve(const Position& start, const Limits& limits = {});

  private:
    Pruning _pruning;
    Restarts _restarts;
    VisitedSet _visited;
    RelaxedAnswers _relaxed;  // shared by the main and the short searches, kept between searches
    // The short searches' table, made when the first one starts (most positions are decided before).
    std::optional<VisitedSet> _shortVisited;
};

}  // namespace solver
