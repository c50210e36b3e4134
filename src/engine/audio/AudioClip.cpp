#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {

std::atomic<std::uint64_t> g_nextClipId{0};

std::int16_t FloatToInt16(float v) {
    const float clamped = std::clamp(v, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

}  // namespace

AudioClip::AudioClip(std::string clipName, int sourceChannels)
    : name(std::move(clipName)), _sourceChannels(sourceChannels == 2 ? 2 : 1), _id(++g_nextClipId) {}

template <typename Sample, typename Convert>
std::shared_ptr<AudioClip> AudioClip::Make(std::string name, int channels, const std::vector<Sample>& samples,
                                           Convert convert) {
    auto clip = std::make_shared<AudioClip>(std::move(name), channels);
    const std::size_t in = static_cast<std::size_t>(clip->_sourceChannels);
    const std::size_t frames = samples.size() / in;
    clip->_stereo.resize(frames * kChannels);
    std::int16_t* out = clip->_stereo.data();
    for (std::size_t f = 0; f < frames; ++f) {
        const Sample* frame = samples.data() + f * in;
        *out++ = convert(frame[0]);
        *out++ = convert(frame[in - 1]);  // a mono sample on both sides
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, int channels,
                                                const std::vector<std::int16_t>& samples) {
    return Make(std::move(name), channels, samples, [](std::int16_t s) { return s; });
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, int channels,
                                                const std::vector<float>& samples) {
    return Make(std::move(name), channels, samples, FloatToInt16);
}

}  // namespace engine
