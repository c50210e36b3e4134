#pragma once

// What the benchmark programs share: a data folder of their own for each run, and the options of a
// headless runtime.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/AppOptions.h"

namespace bench {

// A fresh folder under the system's temporary folder, removed with everything in it when this goes.
// Declare it before the objects that write into it, so that they are gone first.
class BenchFolder {
  public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "solitaire-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();  // nothing to measure without a place to write
        _path = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }

  private:
    std::filesystem::path _path;
};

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
