#include "solver/Solver.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "solver/DepthFirst.h"
#include "solver/Reach.h"

namespace solver {

namespace {

// The i-th number (from 1) of the Luby sequence: 1 1 2 1 1 2 4 1 1 2 1 1 2 4 8 ...
std::uint64_t Luby(std::uint64_t i) {
    for (;;) {
        int k = 1;
        while ((std::uint64_t{1} << k) - 1 < i)
            ++k;
        if (i == (std::uint64_t{1} << k) - 1)
            return std::uint64_t{1} << (k - 1);
        i -= (std::uint64_t{1} << (k - 1)) - 1;
    }
}

}  // namespace

const char* VerdictName(Verdict v) {
    switch (v) {
        case Verdict::Winnable:
            return "winnable";
        case Verdict::Lost:
            return "lost";
        case Verdict::Undecided:
            break;
    }
    return "undecided";
}

Result Solver::Solve(const Position& startIn, const Limits& limits) {
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    Result result;
    const auto finish = [&](Verdict v, const std::vector<Move>* line = nullptr) {
        result.verdict = v;
        if (line)
            result.line = *line;
        result.seconds = std::chrono::duration<double>(Clock::now() - started).count();
        _visited.Clear();
        _relaxed.Clear();
        if (_shortVisited)
            _shortVisited->Clear();
        return result;
    };
    if (!startIn.Valid())
        return finish(Verdict::Undecided);
    Position start = startIn;
    start.RehashAll();

    Position root = start;
    std::vector<Move> line;
    AutoHome(root, &line);
    std::vector<Move> tail;
    if (WonFrom(root, &tail)) {
        line.insert(line.end(), tail.begin(), tail.end());
        return finish(Verdict::Winnable, &line);
    }
    if (BuriedForGood(root) || (_pruning.relaxedLoss && RelaxedLost(root)))
        return finish(Verdict::Lost);

    const auto stop = [&] {
        return (limits.cancel && limits.cancel->load(std::memory_order_relaxed)) ||
               std::chrono::duration<double>(Clock::now() - started).count() > limits.maxSeconds;
    };
    result.nodes = 1;
    // Runs a search for up to `nodes` more positions within the budget; true when it has answered.
    const auto give = [&](DepthFirst& search, std::uint64_t nodes) {
        const std::uint64_t before = search.nodes();
        search.Run(std::min(nodes, limits.maxNodes - std::min(limits.maxNodes, result.nodes)), stop);
        result.nodes += search.nodes() - before;
        return search.state() != DepthFirst::State::Searching;
    };
    const auto answer = [&](const DepthFirst& search) {
        return search.state() == DepthFirst::State::Won ? finish(Verdict::Winnable, &search.line())
                                                        : finish(Verdict::Lost);
    };

    DepthFirst main(start, _pruning, _visited, 0, &_relaxed);
    if (_restarts.on && _restarts.shareTable)
        main.MarkDone();
    if (give(main, _restarts.on ? _restarts.mainFirst : limits.maxNodes))
        return answer(main);
    // With `shareTable`, the short searches keep their own tables, so that each finds wins in its own order
    // as if alone, and also claim in the main table every position they search that no search has met
    // before. The main search skips a claimed position like one it met itself, so it never searches a
    // claimed one again. So a short search is paused when its budget ends, not dropped: it owes the
    // positions it claimed. Once the main search has run out of moves, the paused ones are finished one
    // by one, each now skipping every position met in the main table (someone searched it, or owes it).
    // The deal is lost when all of them have run out: every position met was then searched to its end by
    // the search that met it first. The main search also marks a position done as it leaves it (every
    // position it leads to is then searched or owed), and a short search skips those from the start: such
    // positions seldom hold a win it would find, so it spends its budget elsewhere. A short search that
    // runs out of moves has finished what it owes and is dropped; alone, with its own table only, it has
    // searched everything.
    std::vector<std::unique_ptr<DepthFirst>> paused;
    for (std::uint64_t k = 1; _restarts.on && result.nodes < limits.maxNodes && !stop(); ++k) {
        if (main.state() == DepthFirst::State::Exhausted) {
            if (paused.empty())
                return finish(Verdict::Lost);
            DepthFirst& last = *paused.back();
            if (give(last, limits.maxNodes) && last.state() == DepthFirst::State::Won)
                return answer(last);
            if (last.state() == DepthFirst::State::Exhausted)
                paused.pop_back();
            continue;
        }
        if (_shortVisited)
            _shortVisited->Clear();
        else
            _shortVisited.emplace(std::size_t{1} << 12);  // 64 KiB: the first short searches are short
        auto probe = std::make_unique<DepthFirst>(start, _pruning, *_shortVisited,
                                                  static_cast<std::uint32_t>(k), &_relaxed);
        if (_restarts.shareTable)
            probe->ClaimIn(&_visited);
        const std::uint64_t budget = _restarts.probeUnit * Luby(k);
        if (give(*probe, budget) && (probe->state() == DepthFirst::State::Won || !_restarts.shareTable))
            return answer(*probe);
        if (probe->state() == DepthFirst::State::Searching && _restarts.shareTable) {
            probe->MeetOnlyIn(_visited);
            paused.push_back(std::move(probe));
        }
        if (give(main, budget * _restarts.mainShare) &&
            (main.state() == DepthFirst::State::Won || paused.empty()))
            return answer(main);
    }
    if (main.state() == DepthFirst::State::Exhausted && paused.empty())
        return finish(Verdict::Lost);
    return finish(Verdict::Undecided);
}

}  // namespace solver
