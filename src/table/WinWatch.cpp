/*
 * Feeds table positions to a background solver and turns its answers into a verdict, a next move
 * and a number of undos. An active frame first collects a finished answer, then submits the table
 * if it differs from the last submitted position. Submit stores the undo depth and Poll files the
 * answer under it; rewindSteps searches those entries, and both the banner and Rewind rely on its
 * count.
 */
#include "table/WinWatch.h"

#include <chrono>

#include "engine/core/Log.h"
#include "table/GameController.h"
#include "table/GameOptions.h"
#include "table/SolverTable.h"
#include "table/UndoController.h"

const char* WinWatch::VerdictName(std::optional<solver::Verdict> v) {
    return v ? solver::VerdictName(*v) : "pending";
}

void WinWatch::OnStart() {
    if (gameController) {
        // Undo depths start over with a new game, so answers filed for the old one must go.
        // Clearing _shown makes the next readable table count as changed.
        _gameStarted = gameController->OnGameStarted.SubscribeScoped([this] {
            _winnableAt.clear();
            _shown.reset();
            _verdict.reset();
            _line.clear();
        });
    }
}

void WinWatch::OnDestroy() {
    _worker.Stop();
}

bool WinWatch::Active() const {
    return !options || options->noWinCheck() || options->smartHints();
}

void WinWatch::OnUpdate() {
    if (!gameController || !Active())
        return;
    // Polling comes before Submit so that an answer is filed under the depth it was asked for,
    // before Submit overwrites _depth.
    Poll();
    const std::optional<solver::Position>& now = ReadTable();
    if (!now || (_shown && *_shown == *now))
        return;
    Submit(*now, undoController ? undoController->undoCount() : 0);
}

const std::optional<solver::Position>& WinWatch::ReadTable() {
    SolverTable::Fingerprint(*gameController, _print);
    // A failed reading is cached as well; _readKept tells it apart from never having read. The
    // swap keeps both buffers for reuse instead of copying the fingerprint.
    if (!_readKept || _print != _readPrint) {
        _read = SolverTable::Read(*gameController);
        _readPrint.swap(_print);
        _readKept = true;
    }
    return _read;
}

void WinWatch::Submit(const solver::Position& position, int depth) {
    _shown = position;
    _depth = depth;
    _verdict.reset();
    _line.clear();
    // Drops the answers of deeper positions, which undo has left behind: at depth 3 a list of six
    // is cut to the entries 0 to 3.
    if (static_cast<int>(_winnableAt.size()) > depth + 1)
        _winnableAt.resize(static_cast<std::size_t>(depth) + 1);
    _worker.Submit(position);  // the search for an older position stops
    OnVerdictChanged.Invoke();
}

void WinWatch::Poll() {
    std::optional<solver::Result> answer = _worker.Take();
    if (!answer)
        return;
    _verdict = answer->verdict;
    _line = std::move(answer->line);
    // Depths passed without an answer are filled with -1. If the list ends at depth 2 and the
    // answer is for depth 5, entries 3 and 4 become unknown.
    if (static_cast<int>(_winnableAt.size()) <= _depth)
        _winnableAt.resize(static_cast<std::size_t>(_depth) + 1, -1);
    _winnableAt[static_cast<std::size_t>(_depth)] = _verdict == solver::Verdict::Winnable ? 1
                                                    : _verdict == solver::Verdict::Lost   ? 0
                                                                                          : -1;
    if (lostBannerVisible())
        engine::Log::Info("No win from here: " + std::to_string(rewindSteps()) +
                          " undos to the last winnable position");
    OnVerdictChanged.Invoke();
}

// Works regardless of Active(), and reads the table directly rather than through ReadTable's
// cache.
bool WinWatch::Ask() {
    if (!gameController)
        return false;
    const std::optional<solver::Position> now = SolverTable::Read(*gameController);
    if (!now)
        return false;
    if (!_shown || !(*_shown == *now))
        Submit(*now, undoController ? undoController->undoCount() : 0);
    return true;
}

bool WinWatch::WaitForVerdict(double seconds) {
    if (!Ask())
        return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The loop polls for itself because it blocks the thread that would otherwise run OnUpdate.
    // Running out of time also ends in false.
    while (!_verdict && std::chrono::steady_clock::now() < until) {
        Poll();
        if (!_verdict)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return _verdict.has_value();
}

std::optional<solver::Move> WinWatch::nextMove() const {
    // A pending verdict is an empty optional, which compares unequal to Winnable, so it gives no
    // move either.
    if (_verdict != solver::Verdict::Winnable || _line.empty())
        return std::nullopt;
    return _line.front();
}

int WinWatch::rewindSteps() const {
    if (_verdict != solver::Verdict::Lost)
        return 0;
    // Searches back from the depth before the current one, passing over lost and unknown entries.
    // At depth 5 with entries 1, 1, -1, 0, 0, 0 it stops at d = 1 and returns 4.
    for (int d = std::min<int>(_depth, static_cast<int>(_winnableAt.size())) - 1; d >= 0; --d) {
        if (_winnableAt[static_cast<std::size_t>(d)] == 1)
            return _depth - d;
    }
    return 0;
}

bool WinWatch::lostBannerVisible() const {
    return (!options || options->noWinCheck()) && rewindSteps() > 0;
}

void WinWatch::Rewind() {
    // The count is fixed before the first undo, since each undo changes the table the verdict was
    // for.
    const int steps = rewindSteps();
    if (steps <= 0 || !undoController)
        return;
    engine::Log::Info("Rewind: " + std::to_string(steps) + " undos");
    for (int i = 0; i < steps && undoController->CanUndo(); ++i)
        undoController->Undo();
}
