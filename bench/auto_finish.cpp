// Per-frame cost of the whole table while the automatic finish plays 52 cards home: one card every
// 0.1 s flying to its foundation, a coin paid and saved per card, a coin pop on one card in three, the
// tweens, the physics of the popped coins and the draw list of every sprite and UI layer (the coin
// counter, the undo and hint buttons, the finish button's layer and its input block included).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "art/SoundBank.h"
#include "engine/app/GameHooks.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiScaler.h"
#include "player/SaveController.h"
#include "scene/AutoCompleteUi.h"
#include "scene/CoinsUi.h"
#include "scene/TableBuilder.h"
#include "scene/UndoHintUi.h"
#include "support/BenchSupport.h"
#include "table/Card.h"
#include "table/CardManager.h"
#include "table/Foundation.h"
#include "table/GameController.h"
#include "table/ProgressManager.h"
#include "table/Stock.h"
#include "table/Tableau.h"
#include "table/UndoController.h"
#include "ui/state/GameManager.h"

namespace {

class FinishTable {
  public:
    explicit FinishTable(const std::filesystem::path& folder) {
        const engine::AppOptions options = bench::HeadlessOptions(folder, 99);
        _runtime = std::make_unique<engine::Runtime>(options);
        engine::GameHooks hooks;
        hooks.buildScene = [this](engine::Runtime& rt) {
            engine::Scene& s = rt.scene();
            s.CreateObject("SaveController").AddComponent<SaveController>().playerData.coins = 100;
            _t = BuildTable(s, MakeTableSettings(), MakeTableArt());
            const CoinsUiObjects coins =
                BuildCoinsUi(s, *_t.gameController, *_t.camera, nullptr, CoinsUiSettings{}, MakeCoinsUiArt());
            BuildAutoCompleteUi(s, *_t.progress, coins.coinVFX, AutoCompleteUiSettings{},
                                MakeAutoCompleteUiArt());
            engine::SceneObject& layer = s.CreateObject("MainUi");
            layer.AddComponent<engine::UiLayer>();
            layer.AddComponent<engine::UiScaler>().matchWidthOrHeight = 0.5f;
            BuildUndoHintUi(s, _t, layer, MakeUndoHintArt(_sounds));
        };
        _runtime->Build(hooks);
        _runtime->StepFrame();
        _t.gameController->StartGame();
        Frames(180);
    }

    // All 52 cards face up in four columns, nothing home, the finish started.
    void StartFinish() {
        for (Tableau* column : _t.tableau)
            column->ResetSelf();
        for (Foundation* f : _t.foundations)
            f->ResetSelf();
        _t.stock->ResetSelf();
        _t.gameController->GetGameCards().clear();
        _t.progress->ResetSelf();
        int column = 0;
        for (int suit = 0; suit < 4; ++suit, ++column) {
            for (int rank = 12; rank >= 0; --rank) {
                for (Card* card : _t.cardManager->GetCards()) {
                    if (static_cast<int>(card->suit) != suit || card->number != rank)
                        continue;
                    card->ResetCard();
                    card->SetCardActive(true);
                    card->Open(false, false);
                    _t.tableau[static_cast<std::size_t>(column)]->AddCard(card, false);
                    if (card->cardBelow) {
                        card->cardBelow->cardOnTop = nullptr;
                        card->cardBelow = nullptr;
                    }
                }
            }
        }
        GameManager::CurrentGameState = GameState::Playing;
        Frames(2);
        _t.progress->CheckAutoComplete();
        _t.progress->AutoComplete();
    }

    bool Finishing() const { return _t.progress->IsAutoCompleting(); }
    // The finish that just ended played every card home and won the game.
    bool Won() const { return _t.progress->score == 52 && _t.progress->won(); }
    void Frame() { _runtime->StepFrame(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }

  private:
    art::SoundBank _sounds;
    std::unique_ptr<engine::Runtime> _runtime;
    TableObjects _t;
};

void BM_AutoFinishFrame(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    const bench::BenchFolder folder;
    {
        FinishTable table(folder.path());
        table.StartFinish();
        int finishes = 1;
        for (auto _ : state) {
            if (!table.Finishing()) {
                state.PauseTiming();
                if (!table.Won()) {
                    state.SkipWithError("the finish did not play every card home");
                    break;
                }
                table.Frames(60);  // the last flights and pops end
                table.StartFinish();
                ++finishes;
                state.ResumeTiming();
            }
            table.Frame();
        }
        state.counters["finishes"] = finishes;
    }
}
BENCHMARK(BM_AutoFinishFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
