#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {

std::atomic<std::uint64_t> g_nextClipId{0};

std::int16_t ToInt16(float v) {
    const float clamped = std::clamp(v, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

}  // namespace

AudioClip::AudioClip(std::string clipName, int channels, Format format)
    : name(std::move(clipName)), _format(format), _channels(channels == 2 ? 2 : 1), _id(++g_nextClipId) {}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, int channels,
                                                std::vector<std::int16_t> samples) {
    auto clip = std::make_shared<AudioClip>(std::move(name), channels, Format::Int16);
    // A stereo clip with an odd sample count has a half frame at the end; drop it.
    if (clip->_channels == 2 && samples.size() % 2 != 0)
        samples.pop_back();
    clip->_int16 = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, int channels, std::vector<float> samples) {
    auto clip = std::make_shared<AudioClip>(std::move(name), channels, Format::Float32);
    if (clip->_channels == 2 && samples.size() % 2 != 0)
        samples.pop_back();
    clip->_float = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::PendingFloat(std::string name, int channels, std::size_t frames,
                                                   SampleSource onFirstRead) {
    auto clip = std::make_shared<AudioClip>(std::move(name), channels, Format::Float32);
    clip->_pending = true;
    clip->_pendingFrames = frames;
    clip->_onFirstRead = std::move(onFirstRead);
    return clip;
}

void AudioClip::Fill(std::vector<float> samples) const {
    if (!_pending)
        return;
    if (_channels == 2 && samples.size() % 2 != 0)
        samples.pop_back();
    _float = std::move(samples);
    _pending = false;
    _onFirstRead = nullptr;
}

std::size_t AudioClip::frames() const {
    if (_pending)
        return _pendingFrames;
    const std::size_t samples = _format == Format::Int16 ? _int16.size() : _float.size();
    return samples / static_cast<std::size_t>(_channels);
}

std::vector<std::int16_t> AudioClip::ToInt16Stereo() const {
    Settle();
    if (_pending)
        return {};
    const std::size_t n = frames();
    std::vector<std::int16_t> out(n * 2);
    for (std::size_t f = 0; f < n; ++f) {
        for (int c = 0; c < 2; ++c) {
            const std::size_t src = f * static_cast<std::size_t>(_channels) + (_channels == 2 ? c : 0);
            out[f * 2 + c] = _format == Format::Int16 ? _int16[src] : ToInt16(_float[src]);
        }
    }
    return out;
}

}  // namespace engine
