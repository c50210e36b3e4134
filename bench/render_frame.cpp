/*
 * Builds a small scene by hand, with no Runtime around it, and times RenderSystem::Step alone. The
 * sprites share one 2 x 2 texture, and the draw list each step leaves is what keeps its work
 * observable.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

// One headless render step of 200 sprites at shuffled depths, some turned (a full table of cards).
static void BM_RenderFrame200Sprites(benchmark::State& state) {
    using namespace engine;
    Scene scene;
    auto& render = scene.AddSystem<RenderSystem>(FramePhase::Render);
    render.SetScreenSize(1080, 1920);
    scene.CreateObject("Camera").AddComponent<Camera>().orthographicSize = 5;
    auto sprite = MakeSprite(Texture::FromPixels(2, 2, std::vector<std::uint8_t>(16, 255)), 2);
    for (int i = 0; i < 200; ++i) {
        auto& object = scene.CreateObject("Card");
        // 37 and 200 share no factor, so each depth from 0 to -199 occurs once: i = 1 gives -37, i
        // = 6 gives -22.
        object.transform().SetPosition({0.02f * i, 0.01f * i, -static_cast<float>((i * 37) % 200)});
        if (i % 10 == 0)
            object.transform().SetLocalEulerAngles({0, 30, 0});
        auto& r = object.AddComponent<SpriteRenderer>();
        r.SetSprite(sprite);
        r.SetSortingOrder(i % 4);
    }
    scene.Start();
    // One untimed step, keeping first-step work out of the figures.
    render.Step(scene);
    for (auto _ : state) {
        render.Step(scene);
        benchmark::DoNotOptimize(render.lastDrawList().items().data());
    }
}
BENCHMARK(BM_RenderFrame200Sprites)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
