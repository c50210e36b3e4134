#pragma once

// What the benchmark programs share: a data folder of their own for each run, and the options of a
// headless runtime.
#include <cstdint>
#include <filesystem>

#include "engine/app/AppOptions.h"
#include "support/TempDir.h"

namespace bench {

// A fresh folder under the system's temporary folder, removed with everything in it when this goes
// (the tests' own). Declare it before the objects that write into it, so that they are gone first.
using BenchFolder = TempDir;

// A headless run with a fixed seed, English texts and its data in `dataDir`. The ads are off (a deal
// from the start screen starts at once); the ads benchmark turns them on.
inline engine::AppOptions HeadlessOptions(const std::filesystem::path& dataDir, std::uint64_t seed,
                                          int width = 540, int height = 960) {
    engine::AppOptions options;
    options.headless = true;
    options.seed = seed;
    options.width = width;
    options.height = height;
    options.dataDir = dataDir.string();
    options.lang = "en";
    options.ads = engine::AdsOption::Off;
    return options;
}

}  // namespace bench
