// What a new game costs the main thread with winnable deals on: a few hundred games in a row, each asked
// for between two frames as the play button asks for it; for every game the longest frame from the one
// the deal is asked in up to the one its flight starts in (a deal waiting for its proved shuffle lets
// frames run meanwhile). Between games the player "plays" for a moment (the process sleeps, frames stop),
// or restarts at once (gap 0), when a shuffle proved in advance cannot be ready yet; with the switch off
// for comparison.
// Counters: p95_ms and max_ms of that frame, mean_ms, waited (share of games whose flight started on a
// later frame than the one asked in), wait_frames (the mean count of those later frames; headless frames
// run back to back, so they are many) and wait_ms / wait_max_ms (the wall time of those waits).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/app/GameHooks.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "scene/GameHooks.h"
#include "scene/MainScene.h"
#include "support/BenchSupport.h"
#include "table/GameController.h"
#include "table/GameOptions.h"

namespace {

using Clock = std::chrono::steady_clock;

// The deal's flight has not started yet: its proved shuffle is still being looked for.
bool DealPending(const GameController& gc) {
    return gc.IsDealPending();
}

double Millis(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_WinnableDealFrame(benchmark::State& state) {
    const int games = static_cast<int>(state.range(0));
    const auto gap = std::chrono::milliseconds(state.range(1));
    engine::Log::SetQuiet(true);
    bench::BenchFolder folder;
    MainSceneSettings settings;
    settings.dealAtLaunch = true;
    engine::Runtime runtime(bench::HeadlessOptions(folder.path(), 5));
    runtime.Build(MakeGameHooks(settings));
    const MainScene* scene = FindMainScene(runtime.scene());
    scene->solver.options->SetWinnableDeals(state.range(2) != 0);
    GameController& gc = *scene->table.gameController;
    for (int i = 0; i < 240; ++i)
        runtime.StepFrame();

    std::vector<double> worst;
    int waited = 0;
    long waitFrames = 0;
    double waitSum = 0;
    double waitMax = 0;
    for (auto _ : state) {
        for (int game = 0; game < games; ++game) {
            std::this_thread::sleep_for(gap);
            const Clock::time_point asked = Clock::now();
            Clock::time_point start = asked;
            gc.StartGame();
            runtime.StepFrame();
            double longest = Millis(Clock::now() - start);
            if (DealPending(gc)) {
                ++waited;
                while (DealPending(gc)) {
                    start = Clock::now();
                    runtime.StepFrame();
                    longest = std::max(longest, Millis(Clock::now() - start));
                    ++waitFrames;
                }
                const double wait = Millis(Clock::now() - asked);
                waitSum += wait;
                waitMax = std::max(waitMax, wait);
            }
            worst.push_back(longest);
            for (int i = 0; i < 600 && gc.IsDealing(); ++i)
                runtime.StepFrame();
            runtime.StepFrame();
        }
    }
    std::sort(worst.begin(), worst.end());
    double sum = 0;
    for (double w : worst)
        sum += w;
    const auto n = worst.size();
    state.counters["p95_ms"] = worst[std::min(n - 1, n * 95 / 100)];
    state.counters["max_ms"] = worst.back();
    state.counters["mean_ms"] = sum / static_cast<double>(n);
    state.counters["waited"] = static_cast<double>(waited) / static_cast<double>(n);
    state.counters["wait_frames"] = waited ? static_cast<double>(waitFrames) / waited : 0.0;
    state.counters["wait_ms"] = waited ? waitSum / waited : 0.0;
    state.counters["wait_max_ms"] = waitMax;
}
// 300 games: a moment of play between games, then fast restarts; and the same with the switch off.
BENCHMARK(BM_WinnableDealFrame)
    ->ArgNames({"games", "gap_ms", "winnable"})
    ->Args({300, 100, 1})
    ->Args({300, 0, 1})
    ->Args({300, 100, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
