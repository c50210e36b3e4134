// Cost of a preferences change as the frame sees it: memory update plus waking the writer, never the
// disk. Compare with BM_PrefsSetAndFlush, which waits for the atomic write each time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/system/Preferences.h"
#include "support/BenchSupport.h"

namespace {

void BM_PrefsSet(benchmark::State& state) {
    const bench::BenchFolder folder;
    {
        engine::Preferences prefs(folder.path() / engine::Preferences::kFileName);
        for (int i = 0; i < 50; ++i)
            prefs.SetString("key" + std::to_string(i), std::string(40, 'x'));
        int n = 0;
        for (auto _ : state)
            prefs.SetInt("coins", ++n);
    }
}
BENCHMARK(BM_PrefsSet);

void BM_PrefsSetAndFlush(benchmark::State& state) {
    const bench::BenchFolder folder;
    {
        engine::Preferences prefs(folder.path() / engine::Preferences::kFileName);
        int n = 0;
        for (auto _ : state) {
            prefs.SetInt("coins", ++n);
            prefs.Flush();
        }
    }
}
BENCHMARK(BM_PrefsSetAndFlush)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
