// Cost of one device buffer of the game's mixer (512 frames, 11.6 ms of sound), as the audio device's
// callback pays it, for a few to many sounds at once: it must stay a small fraction of the buffer's
// length so the device never starves.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/audio/ChannelMix.h"

namespace {

constexpr std::size_t kBufferFrames = 512;

void BM_MixDeviceBuffer(benchmark::State& state) {
    const auto sounds = static_cast<std::size_t>(state.range(0));
    // A second of a sound, different per channel, at partial volume (the scaled path), looping.
    std::vector<std::vector<std::int16_t>> clips(sounds);
    std::vector<engine::MixChannel> channels(sounds);
    for (std::size_t i = 0; i < sounds; ++i) {
        clips[i].resize(2 * 44100);
        for (std::size_t s = 0; s < clips[i].size(); ++s)
            clips[i][s] = static_cast<std::int16_t>((s * (i + 3) * 97) % 20000) - 10000;
        channels[i].samples = clips[i].data();
        channels[i].frames = clips[i].size() / 2;
        channels[i].volume = 90;
        channels[i].loop = true;
        channels[i].active = true;
    }
    std::vector<std::int16_t> out(2 * kBufferFrames);
    for (auto _ : state) {
        engine::MixChannels(channels, false, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kBufferFrames));
}
BENCHMARK(BM_MixDeviceBuffer)->Arg(1)->Arg(4)->Arg(16);

}  // namespace

BENCHMARK_MAIN();
