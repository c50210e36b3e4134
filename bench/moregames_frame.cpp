// What the more-games page costs the frame while its catalogue and eight pictures download, decode and
// are resampled to 256 x 256: the game (headless) opens the page against the development catalogue
// server on a loopback port, and every frame is timed until the last picture is in. Decoding and
// resampling run on worker threads; the frame only polls the transfers and makes each picture into a
// texture. The other benchmarks time those two parts alone.
//
// Counters of BM_FrameWhileThePageLoads: frames (during the load; headless frames do not wait for the
// display, so there are many), frame_median_us, frame_p95_us, frame_max_us (wall time, which includes
// whatever else the machine runs), frame_cpu_p99_us and frame_cpu_max_us (the main thread's own CPU
// time), and idle_median_us (frames of the same open page once everything has arrived).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "art/GamePictures.h"
#include "devserver/catalogue/CatalogueServer.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "scene/GameHooks.h"
#include "scene/MainScene.h"
#include "support/BenchSupport.h"
#include "tools/moregames/GameData.h"
#include "tools/moregames/GamesLoader.h"
#include "tools/moregames/MoreGames.h"
#include "ui/popups/MoreGamesPopup.h"
#include "ui/state/GameManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using NEB::Tools::MoreGames::GamesLoader;

// This thread's CPU time in microseconds: what the frame itself costs, whatever else the machine runs.
double ThreadMicros() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

double Micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

bool AllPicturesIn(const MainScene& m) {
    const auto& data = m.moreGames.moreGames->gamesData;
    if (data.empty())
        return false;
    for (const auto& d : data) {
        if (d->loading())
            return false;
    }
    return true;
}

void BM_FrameWhileThePageLoads(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    devserver::CatalogueServer server;
    if (!server.Start()) {
        state.SkipWithError("cannot start the catalogue server");
        return;
    }
    std::vector<double> loading, loadingCpu, idle;
    for (auto _ : state) {
        bench::BenchFolder folder;
        engine::AppOptions options = bench::HeadlessOptions(folder.path(), 7);
        options.catalogueUrl = server.rootUrl();
        GameManager::CurrentGameState = GameState::Idle;
        engine::Runtime rt(options);
        rt.Build(MakeGameHooks());
        for (int i = 0; i < 30; ++i)
            rt.StepFrame();
        const MainScene& m = *FindMainScene(rt.scene());
        m.moreGames.popup->OpenPopup();
        const Clock::time_point start = Clock::now();
        while (!AllPicturesIn(m) && Clock::now() - start < std::chrono::seconds(10)) {
            const Clock::time_point t = Clock::now();
            const double cpu = ThreadMicros();
            rt.StepFrame();
            loading.push_back(Micros(Clock::now() - t));
            loadingCpu.push_back(ThreadMicros() - cpu);
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        for (int i = 0; i < 120; ++i) {
            const Clock::time_point t = Clock::now();
            rt.StepFrame();
            idle.push_back(Micros(Clock::now() - t));
        }
        if (m.moreGames.moreGames->gamesItems.size() != 8)
            state.SkipWithError("the page did not fill");
    }
    state.counters["frames"] = static_cast<double>(loading.size()) / static_cast<double>(state.iterations());
    state.counters["frame_median_us"] = Percentile(loading, 0.5);
    state.counters["frame_p95_us"] = Percentile(loading, 0.95);
    state.counters["frame_max_us"] = Percentile(loading, 1.0);
    state.counters["frame_cpu_max_us"] = Percentile(loadingCpu, 1.0);
    state.counters["frame_cpu_p99_us"] = Percentile(loadingCpu, 0.99);
    state.counters["idle_median_us"] = Percentile(idle, 0.5);
}
BENCHMARK(BM_FrameWhileThePageLoads)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The worker's part for the largest picture the server hands out: a 640 x 640 JPEG decoded and
// resampled to 256 x 256.
void BM_DecodeAndResampleOffTheFrame(benchmark::State& state) {
    const art::Image picture = art::GameArtwork(0, 640, 640, "Pyramid Sun");
    std::vector<std::uint8_t> jpeg;
    std::string error;
    engine::EncodeImage({picture.width, picture.height, picture.rgba}, engine::ImageFileFormat::Jpeg, jpeg,
                        error);
    for (auto _ : state) {
        engine::RgbaImage out = GamesLoader::DecodeAndScale(jpeg, 256, error);
        benchmark::DoNotOptimize(out.rgba.data());
    }
}
BENCHMARK(BM_DecodeAndResampleOffTheFrame)->Unit(benchmark::kMicrosecond);

// The frame's part per picture: 256 x 256 pixels made into a texture.
void BM_TextureOnTheFrame(benchmark::State& state) {
    const art::Image picture = art::GameArtwork(3, 256, 256, "");
    for (auto _ : state) {
        auto texture = GamesLoader::ConvertToTexture({picture.width, picture.height, picture.rgba});
        benchmark::DoNotOptimize(texture.get());
    }
}
BENCHMARK(BM_TextureOnTheFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
