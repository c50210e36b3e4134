// Cost of a preferences change as the frame sees it: memory update plus waking the writer, never the
// disk. Compare with BM_PrefsSetAndFlush, which waits for the atomic write each time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/system/Preferences.h"

namespace {

std::filesystem::path MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "solitaire-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        std::abort();
    return pattern;
}

void BM_PrefsSet(benchmark::State& state) {
    const auto folder = MakeFolder();
    {
        engine::Preferences prefs(folder / engine::Preferences::kFileName);
        for (int i = 0; i < 50; ++i)
            prefs.SetString("key" + std::to_string(i), std::string(40, 'x'));
        int n = 0;
        for (auto _ : state)
            prefs.SetInt("coins", ++n);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PrefsSet);

void BM_PrefsSetAndFlush(benchmark::State& state) {
    const auto folder = MakeFolder();
    {
        engine::Preferences prefs(folder / engine::Preferences::kFileName);
        int n = 0;
        for (auto _ : state) {
            prefs.SetInt("coins", ++n);
            prefs.Flush();
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PrefsSetAndFlush)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
