// What the "no win from here" check costs the frame: the whole game's frame on a dealt table at rest with
// the check on and with it off (the worker thread solving the position meanwhile), and the watch's own
// per-frame step (the table read as a position and compared with the last one handed over), and what a
// smart hint costs the frame of its press.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/GameHooks.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "scene/GameHooks.h"
#include "scene/MainScene.h"
#include "support/BenchSupport.h"
#include "table/GameOptions.h"
#include "table/HintController.h"
#include "table/SolverTable.h"
#include "table/Stock.h"
#include "table/WinWatch.h"

namespace {

class DealtGame {
  public:
    explicit DealtGame(bool check) {
        engine::Log::SetQuiet(true);
        MainSceneSettings settings;
        settings.dealAtLaunch = true;
        _runtime = std::make_unique<engine::Runtime>(bench::HeadlessOptions(_folder.path(), 5));
        _runtime->Build(MakeGameHooks(settings));
        _scene = FindMainScene(_runtime->scene());
        _scene->solver.options->SetNoWinCheck(check);
        for (int i = 0; i < 240; ++i)
            _runtime->StepFrame();
    }
    engine::Runtime& runtime() { return *_runtime; }
    const MainScene& scene() const { return *_scene; }

  private:
    bench::BenchFolder _folder;
    std::unique_ptr<engine::Runtime> _runtime;
    const MainScene* _scene = nullptr;
};

void BM_GameFrame(benchmark::State& state) {
    DealtGame game(state.range(0) != 0);
    for (auto _ : state)
        game.runtime().StepFrame();
    state.SetLabel(state.range(0) ? "check on" : "check off");
}
BENCHMARK(BM_GameFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_WatchStep(benchmark::State& state) {
    DealtGame game(true);
    WinWatch& watch = *game.scene().solver.watch;
    for (auto _ : state)
        watch.OnUpdate();
}
BENCHMARK(BM_WatchStep)->Unit(benchmark::kMicrosecond);

// A press of the hint button, the classic hint (0) and the smart hint with the watch's answer there (1):
// the table read and compared, the winning line's next move resolved and its shake started. Both include
// what every hint does besides (its sound, its analytics event). And the smart hint pressed right after a
// draw, before the watch has the new table (2): the table read and handed over, the hint left waiting.
void BM_HintPress(benchmark::State& state) {
    DealtGame game(true);
    game.scene().solver.options->SetSmartHints(state.range(0) != 0);
    game.scene().solver.watch->WaitForVerdict(5);
    HintController& hint = *game.scene().undoHint.hintController;
    Stock& stock = *game.scene().table.stock;
    const bool beforeTheAnswer = state.range(0) == 2;
    std::int64_t pending = 0;
    for (auto _ : state) {
        if (beforeTheAnswer) {
            // A draw, as the stock's tap makes it: the watch has no answer for the new table yet.
            state.PauseTiming();
            stock.GenerateStock(true, 0, false, false);
            state.ResumeTiming();
        }
        hint.ShowHint();
        pending += hint.IsHintPending() ? 1 : 0;
        // Between presses the shake and the hint's sound end, as they do between a player's presses
        // (presses back to back would pile up sounds in the mixer and time those instead).
        state.PauseTiming();
        for (int i = 0; i < 60; ++i)
            game.runtime().StepFrame();
        state.ResumeTiming();
    }
    state.counters["pending"] =
        benchmark::Counter(static_cast<double>(pending), benchmark::Counter::kAvgIterations);
    state.SetLabel(state.range(0) == 0 ? "classic" : beforeTheAnswer ? "smart, before the answer" : "smart");
}
BENCHMARK(BM_HintPress)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
