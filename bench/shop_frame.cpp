// The shop over the whole game: one frame with the shop open on the deck page while its list scrolls
// (a drag moving every frame), drawn into the headless draw list; and the switch of a deck skin, all
// 52 faces and the back drawn and put on every card.
#include <benchmark/benchmark.h>

#include <memory>

#include "economy/shop/ShopPopup.h"
#include "economy/shop/ShopSkin.h"
#include "economy/shop/ShopSkinItem.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/ScrollView.h"
#include "scene/GameHooks.h"
#include "scene/MainScene.h"
#include "support/BenchSupport.h"
#include "table/DeckSkin.h"

namespace {

struct ShopRun {
    bench::BenchFolder folder;
    std::unique_ptr<engine::Runtime> runtime;
    const MainScene* m = nullptr;

    ShopRun() {
        engine::Log::SetQuiet(true);
        runtime = std::make_unique<engine::Runtime>(bench::HeadlessOptions(folder.path(), 3));
        runtime->Build(MakeGameHooks());
        m = FindMainScene(runtime->scene());
        Frames(60);
        m->shop.popup->OpenPopup();
        m->shop.popup->ForceMenu(Shop::ShopMenu::Cards);
        Frames(60);
    }
    ~ShopRun() { engine::Log::SetQuiet(false); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime->StepFrame();
    }
};

void BM_ShopFrameWhileTheListScrolls(benchmark::State& state) {
    ShopRun run;
    engine::ScrollView& list = *run.m->shop.lists[1];
    engine::InputSystem& input = run.runtime->input();
    // A finger dragging the list up and down over its middle, one step a frame.
    input.PushPointerDown({270, 600});
    run.Frames(1);
    float y = 600, step = -6;
    for (auto _ : state) {
        y += step;
        if (y < 300 || y > 700)
            step = -step;
        input.PushPointerMove({270, y});
        run.runtime->StepFrame();
    }
    benchmark::DoNotOptimize(list.verticalNormalizedPosition());
}
BENCHMARK(BM_ShopFrameWhileTheListScrolls)->Unit(benchmark::kMicrosecond);

void BM_DeckSkinSwitch(benchmark::State& state) {
    ShopRun run;
    ShopCard& cards = *run.m->shop.cards;
    const auto& items = cards.items();
    std::size_t next = 1;
    for (auto _ : state) {
        // Put on the next deck: its pictures are drawn, the previous deck's let go.
        cards.UseItem(*items[next].first, *items[next].second);
        next = next % (items.size() - 1) + 1;
    }
}
BENCHMARK(BM_DeckSkinSwitch)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
