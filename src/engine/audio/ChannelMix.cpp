#include "engine/audio/ChannelMix.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace engine {
namespace {

// Frames summed at a time in a wide accumulator on the stack, so the callback needs no buffer of its own.
constexpr std::size_t kBlockFrames = 256;
constexpr std::size_t kStereo = 2;

// Adds `n` frames of `in` (`In` samples a frame: a mono sample goes to both sides) to `to` (stereo),
// each sample scaled as `scale(sample, frame)` says.
template <std::size_t In, typename Scale>
void AddFrames(const std::int16_t* in, std::int32_t* to, std::size_t n, Scale scale) {
    for (std::size_t f = 0; f < n; ++f) {
        for (std::size_t c = 0; c < kStereo; ++c)
            to[f * kStereo + c] += scale(static_cast<std::int32_t>(in[f * In + (In == 1 ? 0 : c)]), f);
    }
}

template <typename Scale>
void AddFrames(std::size_t in, const std::int16_t* samples, std::int32_t* to, std::size_t n, Scale scale) {
    if (in == 1)
        AddFrames<1>(samples, to, n, scale);
    else
        AddFrames<kStereo>(samples, to, n, scale);
}

// Adds up to `count` frames of the channel, from its position on, to `sum` (fewer at the end of a clip
// that does not loop, which frees the channel).
void AddChannel(MixChannel& channel, std::int32_t* sum, std::size_t count) {
    const std::size_t in = channel.channels == 1 ? 1 : kStereo;
    std::size_t done = 0;
    while (done < count && channel.active) {
        if (channel.position >= channel.frames) {
            if (!channel.loop || channel.frames == 0) {
                channel.active = false;
                break;
            }
            channel.position = 0;
        }
        std::size_t n = std::min(count - done, channel.frames - channel.position);
        const std::int16_t* from = channel.samples + channel.position * in;
        std::int32_t* to = sum + done * kStereo;
        const std::int32_t volume = std::max(channel.volume, 0);
        if (channel.fadeLeft > 0) {
            n = std::min(n, channel.fadeLeft);
            const auto fadeLeft = static_cast<std::int32_t>(channel.fadeLeft);
            AddFrames(in, from, to, n, [volume, fadeLeft](std::int32_t s, std::size_t f) {
                // Both factors fall together: volume * fadeLeft / kFadeFrames, of kMaxVolume.
                const std::int32_t left = fadeLeft - static_cast<std::int32_t>(f);
                return s * volume * left /
                       (MixChannel::kMaxVolume * static_cast<std::int32_t>(MixChannel::kFadeFrames));
            });
            channel.fadeLeft -= n;
            if (channel.fadeLeft == 0)
                channel.active = false;
        } else if (channel.volume >= MixChannel::kMaxVolume) {
            AddFrames(in, from, to, n, [](std::int32_t s, std::size_t) { return s; });
        } else {
            // Truncated toward zero, as a channel volume has always scaled samples here.
            AddFrames(in, from, to, n,
                      [volume](std::int32_t s, std::size_t) { return s * volume / MixChannel::kMaxVolume; });
        }
        channel.position += n;
        done += n;
        if (channel.position >= channel.frames && !channel.loop)
            channel.active = false;
    }
}

}  // namespace

int MixChannel::VolumeFor(float gain) {
    return static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * kMaxVolume + 0.5f);
}

void MixChannels(std::span<MixChannel> channels, bool paused, std::span<std::int16_t> out) {
    if (paused) {
        std::memset(out.data(), 0, out.size_bytes());
        return;
    }
    std::array<std::int32_t, kBlockFrames * kStereo> sum;
    const std::size_t frames = out.size() / kStereo;
    for (std::size_t start = 0; start < frames; start += kBlockFrames) {
        const std::size_t count = std::min(kBlockFrames, frames - start);
        std::fill_n(sum.begin(), count * kStereo, 0);
        for (MixChannel& channel : channels) {
            if (channel.active)
                AddChannel(channel, sum.data(), count);
        }
        std::int16_t* to = out.data() + start * kStereo;
        for (std::size_t i = 0; i < count * kStereo; ++i)
            to[i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(sum[i], INT16_MIN, INT16_MAX));
    }
    // An odd sample at the end (not a whole frame) is silence.
    if (out.size() % kStereo)
        out.back() = 0;
}

}  // namespace engine
