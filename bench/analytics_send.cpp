// What one analytics event costs the frame: SendEvent with two parameters through all four modules and
// their desktop services (the file append and any upload happen on other threads), with Firebase past
// its dependency check. And what the network layer costs a frame while nothing is running: the HTTP
// client's poll and the main-thread queue's drain.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/system/Http.h"
#include "scene/AnalyticsBuilder.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/AnalyticsModule_Firebase.h"
#include "support/BenchSupport.h"

namespace {

using NEB::Services::AnalyticParam;
using NEB::Services::Analytics;

void BM_SendEventThroughFourModules(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    bench::BenchFolder folder;
    engine::Runtime runtime(bench::HeadlessOptions(folder.path(), 7));
    engine::GameHooks hooks;
    hooks.buildScene = [](engine::Runtime& rt) { BuildAnalytics(rt, AnalyticsSettings{}); };
    runtime.Build(hooks);
    // Past the Firebase check, so Firebase sends rather than caches.
    for (int i = 0; i < 500; ++i) {
        runtime.StepFrame();
        auto* firebase = dynamic_cast<NEB::Services::AnalyticsModule_Firebase*>(
            Analytics::FindModule(NEB::Services::AnalyticsModule::Type::Firebase));
        if (firebase && firebase->IsDependency())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const std::vector<AnalyticParam> params = {AnalyticParam("level", 3), AnalyticParam("score", 1250)};
    for (auto _ : state)
        Analytics::SendEvent("level_complete", params);
    runtime.StepFrame();
}
// Fixed iterations: the writers get a bounded amount of work between repetitions.
BENCHMARK(BM_SendEventThroughFourModules)->Iterations(20000)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_IdleNetworkPoll(benchmark::State& state) {
    engine::HttpClient http;
    engine::MainThreadQueue queue;
    for (auto _ : state) {
        queue.Drain();
        http.Poll();
    }
}
BENCHMARK(BM_IdleNetworkPoll);

}  // namespace

BENCHMARK_MAIN();
