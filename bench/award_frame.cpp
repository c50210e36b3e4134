// Per-frame cost of the whole table while the award of a won game runs: the roulette lighting its
// slots, the coin splash flying to the counter, the jackpot's confetti, the award's layer with its
// panel, texts and fitted scale, and the draw list of every sprite and UI layer.
//
// With --screenshots PREFIX the program instead writes PREFIX-portrait.png (1080 x 1920) and
// PREFIX-landscape.png (1920 x 1080) of the award just after the jackpot has paid, and
// PREFIX-roulette.png (portrait) while the roulette runs, and exits.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "economy/WinningScreen.h"
#include "engine/app/GameHooks.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "player/SaveController.h"
#include "scene/AutoCompleteUi.h"
#include "scene/CoinsUi.h"
#include "scene/TableBuilder.h"
#include "scene/WinningScreenUi.h"
#include "support/BenchSupport.h"
#include "table/GameController.h"

namespace {

// A dealt table with the coin counter, the finish button and the award, headless.
class AwardTable {
  public:
    AwardTable(const std::filesystem::path& folder, int width, int height) {
        const engine::AppOptions options = bench::HeadlessOptions(folder, 99, width, height);
        _runtime = std::make_unique<engine::Runtime>(options);
        engine::GameHooks hooks;
        hooks.buildScene = [this](engine::Runtime& rt) {
            engine::Scene& s = rt.scene();
            s.CreateObject("SaveController").AddComponent<SaveController>().playerData.coins = 100;
            _t = BuildTable(s, MakeTableSettings(), MakeTableArt());
            const CoinsUiObjects coins =
                BuildCoinsUi(s, *_t.gameController, *_t.camera, nullptr, CoinsUiSettings{}, MakeCoinsUiArt());
            const AutoCompleteUiObjects finish = BuildAutoCompleteUi(
                s, *_t.progress, coins.coinVFX, AutoCompleteUiSettings{}, MakeAutoCompleteUiArt());
            WinningScreenUiInputs in;
            in.coinsUI = coins.coinsUI;
            in.coinVFX = coins.coinVFX;
            in.camera = _t.camera;
            in.progress = _t.progress;
            in.gameWonCanvas = finish.gameWonCanvas;
            _award = BuildWinningScreen(s, in);
        };
        _runtime->Build(hooks);
        _runtime->StepFrame();
        _t.gameController->StartGame();
        Frames(180);
    }

    void GiveAward(int slot) {
        _award.winningScreen->slotPicker = [slot](int) { return slot; };
        _award.winningScreen->GiveAward({});
    }
    bool Running() const { return _award.winningScreen->isRunning(); }
    bool Paid() const { return _award.winningScreen->paid(); }
    void Frame() { _runtime->StepFrame(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    bool Screenshot(const std::string& path) {
        auto* render = _runtime->scene().GetSystem<engine::RenderSystem>();
        return render && render->SaveScreenshot(path);
    }

  private:
    std::unique_ptr<engine::Runtime> _runtime;
    TableObjects _t;
    WinningScreenUiObjects _award;
};

void BM_AwardFrame(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    const bench::BenchFolder folder;
    {
        AwardTable table(folder.path(), 1080, 1920);
        int awards = 0;
        for (auto _ : state) {
            if (!table.Running()) {
                state.PauseTiming();
                table.Frames(90);             // the last coins land
                table.GiveAward(awards % 5);  // every slot in turn, the jackpot among them
                ++awards;
                state.ResumeTiming();
            }
            table.Frame();
        }
        state.counters["awards"] = awards;
    }
}
BENCHMARK(BM_AwardFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The award in both orientations, a moment after the jackpot has paid (coins and confetti in the air).
int WriteScreenshots(const std::string& prefix) {
    engine::Log::SetQuiet(true);
    struct Shot {
        const char* name;
        int width, height;
        bool paid;  // after the jackpot has paid; else 2.5 s into the roulette
    };
    int failures = 0;
    for (const Shot shot : {Shot{"portrait", 1080, 1920, true}, Shot{"landscape", 1920, 1080, true},
                            Shot{"roulette", 1080, 1920, false}}) {
        const bench::BenchFolder folder;
        {
            AwardTable table(folder.path(), shot.width, shot.height);
            table.GiveAward(shot.paid ? 0 : 3);
            if (shot.paid) {
                for (int i = 0; i < 1200 && !table.Paid(); ++i)
                    table.Frame();
                table.Frames(24);
            } else {
                table.Frames(150);
            }
            const std::string path = prefix + "-" + shot.name + ".png";
            if (table.Screenshot(path)) {
                std::cout << path << "\n";
            } else {
                std::cerr << "could not write " << path << "\n";
                ++failures;
            }
        }
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshots") == 0)
            return WriteScreenshots(argv[i + 1]);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
