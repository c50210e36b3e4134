// Per-frame cost of the whole game scene with the ads on, headless: the table at rest while the ads
// manager polls an interstitial load that does not end, and the table with an interstitial panel on
// screen over it (its countdown running, then its close button up).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/system/Reachability.h"
#include "scene/Autoplay.h"
#include "scene/GameHooks.h"
#include "scene/MainScene.h"
#include "sdk/ads/AdPanels.h"
#include "services/ads/AdsManager.h"
#include "support/BenchSupport.h"
#include "table/GameController.h"
#include "ui/state/GameManager.h"

namespace {

using Services::Ads::AdState;
using Services::Ads::AdType;

// The game on a 1080 x 2400 phone with the desktop ad network, a deal played to its first move (the
// way autoplay gets there: the interstitial before the deal is waited for and closed).
class AdsGame {
  public:
    explicit AdsGame(float loadSeconds) {
        engine::Log::SetQuiet(true);
        engine::AppOptions options = bench::HeadlessOptions(_folder.path(), 7, 1080, 2400);
        options.ads = engine::AdsOption::Sim;
        MainSceneSettings settings;
        settings.ads.network.loadSeconds = loadSeconds;
        _runtime = std::make_unique<engine::Runtime>(options);
        _runtime->Build(MakeGameHooks(settings));
        // Online, whatever this machine's network.
        _runtime->scene().GetSystem<engine::Reachability>()->SetProbe([] { return true; });
        _scene = FindMainScene(_runtime->scene());
    }

    // Plays one game's first move through autoplay (which deals from the start screen); true once the
    // table is in play with no ad on screen.
    bool InPlay() {
        if (!_scene)
            return false;
        Autoplay autoplay(*_runtime, *_scene);
        autoplay.Run(1);
        // Back into a game on the table: a new deal straight from the controller.
        _scene->table.gameController->StartGame();
        Frames(240);
        return GameManager::CurrentGameState == GameState::Playing && !AdOnScreen();
    }
    bool AdOnScreen() const { return _scene->ads.panels->showing() != sdk::AdPanelKind::None; }
    Services::Ads::AdsManager& manager() const { return *_scene->ads.manager; }
    void Frame() { _runtime->StepFrame(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }

  private:
    bench::BenchFolder _folder;
    std::unique_ptr<engine::Runtime> _runtime;
    const MainScene* _scene = nullptr;
};

// A show waiting for a load that never ends: the manager polls every 100 ms (and, past 6 s, looks for
// another ready network). The request is made again whenever the 30 s limit ends it.
void BM_TableFrameWhileAdLoads(benchmark::State& state) {
    AdsGame game(1e9f);
    if (!game.InPlay()) {
        state.SkipWithError("the game did not reach play");
        return;
    }
    bool pending = false;
    for (auto _ : state) {
        if (!pending) {
            state.PauseTiming();
            pending = true;
            game.manager().ShowAd(
                AdType::Interstitial, [&](bool) { pending = false; }, [&](std::string) { pending = false; });
            state.ResumeTiming();
        }
        game.Frame();
    }
    state.counters["loading"] = game.manager().GetState(AdType::Interstitial) == AdState::Loading;
}
BENCHMARK(BM_TableFrameWhileAdLoads)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// An interstitial panel on screen over the table.
void BM_TableFrameWithInterstitial(benchmark::State& state) {
    AdsGame game(1.5f);
    if (!game.InPlay()) {
        state.SkipWithError("the game did not reach play");
        return;
    }
    game.Frames(120);  // the next interstitial has loaded
    game.manager().ShowAd(AdType::Interstitial, {}, {});
    game.Frames(2);
    if (!game.AdOnScreen()) {
        state.SkipWithError("no interstitial on screen");
        return;
    }
    for (auto _ : state)
        game.Frame();
    state.counters["onScreen"] = game.AdOnScreen();
}
BENCHMARK(BM_TableFrameWithInterstitial)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
