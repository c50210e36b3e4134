// Per-frame cost of the whole game scene, headless, as the desktop program builds it (start screen,
// top bar, buttons, popups and table): the table at rest while a game is played, the table while the deal
// flies its 28 cards in and turns the tops, and how many whole games autoplay gets through per second of wall
// time (real input path, waiting for every animation to end, checking the table's rules after every move).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "scene/Autoplay.h"
#include "scene/GameHooks.h"
#include "scene/MainScene.h"
#include "scene/ScreenTouch.h"
#include "scene/TableTouch.h"
#include "support/BenchSupport.h"
#include "table/GameController.h"
#include "ui/menu/StartScreen.h"
#include "ui/state/GameManager.h"

namespace {

// The game on a 1080 x 2400 phone, with its own data folder for the run.
class Game {
  public:
    Game() {
        engine::Log::SetQuiet(true);
        const engine::AppOptions options = bench::HeadlessOptions(_folder.path(), 7, 1080, 2400);
        _runtime = std::make_unique<engine::Runtime>(options);
        _runtime->Build(MakeGameHooks());
        _scene = FindMainScene(_runtime->scene());
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    bool ok() const { return _scene != nullptr; }
    engine::Runtime& runtime() { return *_runtime; }
    const MainScene& scene() const { return *_scene; }
    GameController& controller() const { return *_scene->table.gameController; }

    void Frame() { _runtime->StepFrame(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // From the start screen as a player gets there: past the sign-in area as a guest, play, and the
    // deal played out (its first draw landed, the start screen faded away).
    bool DealtAndPlaying() {
        TableTouch touch(*_runtime, _scene->table);
        ScreenTouch screens(touch);
        const MenuScreens::Objects& s = _scene->screens;
        const auto loginShown = [&] {
            return s.loginButtonsParent && s.loginButtonsParent->activeInHierarchy();
        };
        if (!s.startScreen || !s.playButton)
            return false;
        Frames(30);  // the start screen lays itself out and shows the sign-in area first
        if (loginShown() && !screens.PressUntil(
                                s.guestButton, [&] { return !loginShown(); }, 600))
            return false;
        if (!screens.PressUntil(
                s.playButton, [&] { return controller().IsDealing(); }, 600))
            return false;
        if (!touch.Settle(600))
            return false;
        Frames(120);
        return GameManager::CurrentGameState == GameState::Playing && !controller().IsDealing() &&
               !s.startScreen->isShown();
    }

  private:
    bench::BenchFolder _folder;  // outlives the runtime that writes into it
    std::unique_ptr<engine::Runtime> _runtime;
    const MainScene* _scene = nullptr;
};

// The table at rest with a game on it: what every frame costs while the player thinks.
void BM_TableFramePlaying(benchmark::State& state) {
    Game game;
    if (!game.ok() || !game.DealtAndPlaying()) {
        state.SkipWithError("the game did not reach play");
        return;
    }
    for (auto _ : state)
        game.Frame();
}
BENCHMARK(BM_TableFramePlaying)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Frames of the deal: 28 flights in the timeline, the tops turning, the first draw. A new deal starts
// (outside the timing) whenever one ends.
void BM_TableFrameDeal(benchmark::State& state) {
    Game game;
    if (!game.ok() || !game.DealtAndPlaying()) {
        state.SkipWithError("the game did not reach play");
        return;
    }
    game.controller().StartGame();
    int deals = 1;
    for (auto _ : state) {
        if (!game.controller().IsDealing()) {
            state.PauseTiming();
            game.Frames(30);  // the first draw lands
            game.controller().StartGame();
            ++deals;
            state.ResumeTiming();
        }
        game.Frame();
    }
    state.counters["deals"] = deals;
}
BENCHMARK(BM_TableFrameDeal)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Whole autoplayed games (items per second is games per second of wall time).
void BM_AutoplayGames(benchmark::State& state) {
    Game game;
    if (!game.ok()) {
        state.SkipWithError("no main scene");
        return;
    }
    Autoplay autoplay(game.runtime(), game.scene());
    int games = 0;
    int violations = 0;
    for (auto _ : state) {
        const AutoplayResult result = autoplay.Run(1);
        games = result.games;
        violations = result.invariantViolations;
    }
    if (violations > 0)
        state.SkipWithError("autoplay broke a rule of the table");
    state.SetItemsProcessed(games);
    state.counters["games"] = games;
}
BENCHMARK(BM_AutoplayGames)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
