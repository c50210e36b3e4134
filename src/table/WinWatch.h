#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "solver/Solver.h"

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
    // Blocks until the worker has answered for the table as it is now (tests and the smart hint
    // when no answer has arrived yet); false when the table cannot be read.
    bool WaitForVerdict(double seconds);

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    ~WinWatch() override;

  private:
    bool Active() const;
    void Poll();
    void Submit(const solver::Position& position, int depth);
    void Work();
    void StopWorker();

    // Main thread.
    std::optional<solver::Position> _shown;  // the position last handed to the worker
    int _depth = 0;                          // its undo depth
    std::uint64_t _jobId = 0;
    std::optional<solver::Verdict> _verdict;
    std::vector<solver::Move> _line;
    std::vector<signed char> _winnableAt;  // per undo depth: 1 winnable, 0 not, -1 not known
    engine::ScopedSubscription _gameStarted;

    // Shared with the worker, under _mutex.
    std::mutex _mutex;
    std::condition_variable _wake;
    std::optional<solver::Position> _job;
    std::uint64_t _pendingId = 0;
    std::optional<solver::Result> _answer;
    std::uint64_t _answerId = 0;
    bool _quit = false;
    std::atomic<bool> _cancel{false};
    std::thread _worker;
};
