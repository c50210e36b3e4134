#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "solver/MoveGenerator.h"
#include "solver/Position.h"
#include "solver/RelaxedAnswers.h"
#include "solver/Rules.h"
#include "solver/Solver.h"
#include "solver/VisitedSet.h"

namespace solver {

// One depth-first search over the positions reachable from a start, each met once, that can be paused
// and resumed: the solver runs two of them in turn. It starts from a position that is neither won nor
// known lost, with an empty table of met positions that it fills.
class DepthFirst {
  public:
    enum class State { Searching, Won, Exhausted };

    // `start` as the caller has it (its safe cards not yet home); `orderVariant` 0 tries the moves in
    // their plain order of promise, another value in an order shifted by that value. The relaxed game's
    // answers are asked of `answers` when given, which searches may share.
    DepthFirst(const Position& start, Pruning pruning, VisitedSet& visited, std::uint32_t orderVariant,
               RelaxedAnswers* answers = nullptr);

    // Searches until `nodes` more new positions are met, a win is found or nothing is left, or `stop`
    // (asked every 1024 positions) says so.
    State Run(std::uint64_t nodes, const std::function<bool()>& stop);

    // Also records every position it searches in `claims` (null: none), where the positions met first
    // by this search become this search's to finish, and skips those marked done there.
    void ClaimIn(VisitedSet* claims);
    // Marks in its table every position it has searched to its end.
    void MarkDone();
    // From now on skips every position met in `table`, its own table no longer used (nor `claims`).
    void MeetOnlyIn(VisitedSet& table);

    State state() const { return _state; }
    std::uint64_t nodes() const { return _nodes; }
    // After a win: every step from the start to the last card home.
    const std::vector<Move>& line() const { return _line; }

  private:
    struct Frame {
        // Copies the position straight in: a frame is made for every child tried, and zeroing its
        // position before the copy over it cost as much as the copy.
        explicit Frame(const Position& p, Candidate move = {}) : position(p), via(move) {}

        Position position;
        Candidate via;          // the move that led here (unused at the root)
        std::size_t first = 0;  // this position's moves in the shared candidate list
        std::size_t next = 0;
        std::size_t end = 0;
    };

    // The stock's draw state the table records for `p` (0 without draw dominance).
    int DrawStateOf(const Position& p) const { return _pruning.drawDominance ? p.stock.DrawState() : 0; }
    // `key` is the position's key as `KeyOf` gives it.
    std::uint64_t KeyOf(const Position& p) const;
    bool Meet(const Position& p, std::uint64_t key);
    bool RelaxedLostAt(const Position& p, std::uint64_t key);
    void Expand(Frame& f);
    void RecordLine(const Frame& last, const std::vector<Move>& tail);

    Position _start;
    Pruning _pruning;
    VisitedSet* _visited;
    VisitedSet* _claims = nullptr;
    bool _marksDone = false;
    std::uint32_t _orderVariant;
    RelaxedAnswers* _answers;
    std::vector<Frame> _stack;
    std::vector<Candidate> _candidates;
    std::vector<Move> _line;
    std::uint64_t _nodes = 0;
    State _state = State::Searching;
};

// A won position, or one decided for the win; `finish` gets the moves that send the rest home.
bool WonFrom(const Position& p, std::vector<Move>* finish);

}  // namespace solver
