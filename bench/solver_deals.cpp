// Time to decide 1000 seeded deals from the start with the game's limits (one second each): the median
// and the 95th percentile, the share left undecided, proved winnable and proved lost, and the positions
// searched a second. The label lists the seeds left undecided. A second run gives each deal a budget of
// positions instead of time, so its shares do not depend on the machine or its load (600 k positions is
// about a second here).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "solver/RandomDeal.h"
#include "solver/Solver.h"

namespace {

void SolveDeals(benchmark::State& state, solver::Limits limits) {
    const int deals = static_cast<int>(state.range(0));
    solver::Solver solver;
    std::vector<double> times;
    int winnable = 0, undecided = 0, lost = 0;
    std::uint64_t nodes = 0;
    double seconds = 0;
    std::string open;
    for (auto _ : state) {
        times.clear();
        winnable = undecided = lost = 0;
        nodes = 0;
        seconds = 0;
        open.clear();
        for (int seed = 1; seed <= deals; ++seed) {
            const solver::Result r =
                solver.Solve(solver::RandomDeal(static_cast<std::uint64_t>(seed)), limits);
            times.push_back(r.seconds);
            nodes += r.nodes;
            seconds += r.seconds;
            lost += r.verdict == solver::Verdict::Lost;
            winnable += r.verdict == solver::Verdict::Winnable;
            if (r.verdict == solver::Verdict::Undecided) {
                ++undecided;
                open += (open.empty() ? "undecided seeds:" : "") + (" " + std::to_string(seed));
            }
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2] * 1000;
    state.counters["p95_ms"] = times[times.size() * 95 / 100] * 1000;
    state.counters["max_ms"] = times.back() * 1000;
    state.counters["winnable_pct"] = 100.0 * winnable / deals;
    state.counters["undecided_pct"] = 100.0 * undecided / deals;
    state.counters["lost_pct"] = 100.0 * lost / deals;
    state.counters["nodes_per_deal"] = static_cast<double>(nodes) / deals;
    state.counters["nodes_per_s"] = seconds > 0 ? static_cast<double>(nodes) / seconds : 0;
    state.SetLabel(open);
}

solver::Limits Within(double seconds, std::uint64_t positions) {
    solver::Limits limits;
    limits.maxSeconds = seconds;
    limits.maxNodes = positions;
    return limits;
}

BENCHMARK_CAPTURE(SolveDeals, OneSecond, Within(1.0, 50'000'000))
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolveDeals, SixHundredThousandPositions, Within(1e9, 600'000))
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
