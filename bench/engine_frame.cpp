// Cost of one headless frame of the full framework: 200 sprites, each moved by an endless tween, and
// 70 trigger areas (about a card table's worth) checked for contacts every physics step.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/GameHooks.h"
#include "engine/app/Runtime.h"
#include "engine/physics/TriggerArea.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tweens.h"
#include "support/BenchSupport.h"

using namespace engine;

namespace {

void BuildBenchScene(Runtime& rt) {
    Scene& scene = rt.scene();
    scene.CreateObject("Camera").AddComponent<Camera>().orthographicSize = 5;
    auto sprite = MakeSprite(Texture::FromPixels(4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 255)), 4);
    for (int i = 0; i < 200; ++i) {
        SceneObject& o = scene.CreateObject("Sprite" + std::to_string(i));
        const float x = static_cast<float>(i % 20) * 0.25f - 2.5f;
        const float y = static_cast<float>(i / 20) * 0.5f - 2.5f;
        o.transform().SetLocalPosition({x, y, -0.01f * static_cast<float>(i)});
        auto& r = o.AddComponent<SpriteRenderer>();
        r.SetSprite(sprite);
        r.SetSortingOrder(i % 7);
        if (i < 70)
            o.AddComponent<TriggerArea>().size = {0.6f, 0.9f};  // neighbours overlap, like fanned cards
    }
}

void BM_EngineFrame(benchmark::State& state) {
    const bench::BenchFolder folder;
    {
        Runtime rt(bench::HeadlessOptions(folder.path(), 1));
        GameHooks hooks;
        hooks.buildScene = BuildBenchScene;
        rt.Build(hooks);
        for (SceneObject* o : std::vector<SceneObject*>(rt.scene().objects())) {
            if (o->GetComponent<SpriteRenderer>())
                Tweens::Move(*o, o->transform().position() + Vec3{0.5f, 0.25f, 0}, 1.0f)
                    .SetLoops(-1, LoopType::Yoyo);
        }
        rt.StepFrame();  // first frame starts every component
        for (auto _ : state)
            rt.StepFrame();
    }
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
