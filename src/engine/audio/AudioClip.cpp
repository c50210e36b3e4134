/*
 * Builds clips along two routes. Finished samples go through a factory that converts and stores
 * them at once; a pending clip starts with only a length and gets its samples later through Fill,
 * called either by an owner or by the first look at the samples. The pending state is mutable, so
 * a clip shared as const can still be filled. Nothing here locks that state; only the id counter
 * is atomic.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {

std::atomic<std::uint64_t> g_nextClipId{0};

// Clamping first keeps the cast in range. The scale is symmetric: -1 gives -32767, so -32768 is
// not produced, and 0.5 (16383.5) rounds away from zero to 16384.
std::int16_t FloatToInt16(float v) {
    const float clamped = std::clamp(v, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

}  // namespace

// Any channel count other than 2 is stored as mono, which keeps the later divisions by _channels
// valid. Ids start at 1.
AudioClip::AudioClip(std::string clipName, int channels)
    : name(std::move(clipName)), _channels(channels == 2 ? 2 : 1), _id(++g_nextClipId) {}

template <typename Sample, typename Convert>
void AudioClip::Store(const std::vector<Sample>& samples, Convert convert) const {
    const std::size_t in = static_cast<std::size_t>(_channels);
    const std::size_t frames = samples.size() / in;
    _samples.resize(frames * in);  // a stereo source's odd half frame is dropped
    std::transform(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(_samples.size()),
                   _samples.begin(), convert);
}

template <typename Sample, typename Convert>
std::shared_ptr<AudioClip> AudioClip::Make(std::string name, int channels, const std::vector<Sample>& samples,
                                           Convert convert) {
    auto clip = std::make_shared<AudioClip>(std::move(name), channels);
    clip->Store(samples, convert);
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

std::vector<std::int16_t> AudioClip::ToInt16(const std::vector<float>& samples) {
    std::vector<std::int16_t> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), FloatToInt16);
    return out;
}

std::shared_ptr<AudioClip> AudioClip::Pending(std::string name, int channels, std::size_t frames,
                                              SampleSource onFirstRead) {
    auto clip = std::make_shared<AudioClip>(std::move(name), channels);
    clip->_pending = true;
    clip->_pendingFrames = frames;
    clip->_onFirstRead = std::move(onFirstRead);
    return clip;
}

void AudioClip::Fill(std::vector<std::int16_t> samples) const {
    // A second Fill changes nothing, so spans already handed out stay valid.
    if (!_pending)
        return;
    // Integer division rounds down to whole frames: 7 stereo samples give 3 frames, so 6 are kept.
    samples.resize(samples.size() / static_cast<std::size_t>(_channels) *
                   static_cast<std::size_t>(_channels));
    _samples = std::move(samples);  // a stereo source's odd half frame is dropped
    _pending = false;
    // The source has already returned when Fill gets its result, so it can be dropped here along
    // with whatever it captured.
    _onFirstRead = nullptr;
}

void AudioClip::FillOnFirstRead(SampleSource source) const {
    if (_pending && !_onFirstRead)
        _onFirstRead = std::move(source);
}

}  // namespace engine
