#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "solver/Solver.h"
#include "table/LatestJob.h"

class GameController;
class GameOptions;
class UndoController;

// Watches whether the game on the table can still be won. Every frame it reads the table; when the
// position has changed, the solver takes it on a worker thread of its own (a search still running for
// an older position is stopped) and the answer is picked up by a later frame on the main thread. The
// answers are kept per undo depth, so when a position that could be won turns into one that cannot,
// the watch knows how many undos lead back to the last one that could, and Rewind takes them.
class WinWatch : public engine::Component {
  public:
    // The verdict's name, "pending" while the worker has not answered yet.
    static const char* VerdictName(std::optional<solver::Verdict> v);

    GameController* gameController = nullptr;
    UndoController* undoController = nullptr;
    GameOptions* options = nullptr;  // the checks run while "no win from here" or smart hints are on
    solver::Limits limits{2'000'000, 1.0, nullptr};

    engine::Event<> OnVerdictChanged;

    // The answer for the table as it is; nothing while the worker is on it.
    std::optional<solver::Verdict> verdict() const { return _verdict; }
    // The next move of a winning line from the table, when it can be won.
    std::optional<solver::Move> nextMove() const;
    // "No win from here": the table cannot be won, and an earlier position of this game could.
    bool lostBannerVisible() const;
    // Undos back to the last position known to be winnable (0 when there is none).
    int rewindSteps() const;
    void Rewind();
    // Hands the table as it is now to the worker unless it has it already, without waiting; false when
    // the table cannot be read.
    bool Ask();
    // The position the verdict is (or will be) for: the one last handed to the worker.
    const std::optional<solver::Position>& watched() const { return _shown; }
    // Blocks until the worker has answered for the table as it is now (tests); false when the table
    // cannot be read.
    bool WaitForVerdict(double seconds);

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

  private:
    bool Active() const;
    void Poll();
    void Submit(const solver::Position& position, int depth);
    // SolverTable::Read of the table, read again only when its fingerprint has changed since the
    // last time (the watch looks at the table every frame; it changes with a move).
    const std::optional<solver::Position>& ReadTable();

    // Main thread.
    std::optional<solver::Position> _shown;  // the position last handed to the worker
    int _depth = 0;                          // its undo depth
    std::optional<solver::Verdict> _verdict;
    std::vector<solver::Move> _line;
    std::vector<signed char> _winnableAt;  // per undo depth: 1 winnable, 0 not, -1 not known
    engine::ScopedSubscription _gameStarted;
    std::optional<solver::Position> _read;  // ReadTable's last reading and the fingerprint it is for
    std::vector<std::uint64_t> _readPrint;
    std::vector<std::uint64_t> _print;
    bool _readKept = false;

    // The worker's solver, used by the worker thread alone and kept between searches: a search runs after
    // every move, and a fresh table of met positions (half a MiB) at each one cost more in page faults
    // than the search itself. A table grown by a hard position is given back as its search ends. Made by
    // the first search, so the start screen (where no game is watched yet) does not hold its table.
    // Declared before `_worker`, so the worker thread has stopped before it goes.
    std::optional<solver::Solver> _solver;
    LatestJob<solver::Position, solver::Result> _worker{
        [this](const solver::Position& position, const std::atomic<bool>& cancel) {
            solver::Limits l = limits;
            l.cancel = &cancel;
            if (!_solver)
                _solver.emplace();
            return _solver->Solve(position, l);
        }};
};
