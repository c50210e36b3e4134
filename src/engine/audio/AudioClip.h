#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory in the format the mixer plays: 16-bit PCM, interleaved stereo, 44100 Hz.
// Mono or float sources are converted once, when the clip is made, so a clip is in memory once and
// the mixer plays its samples as they are. Clips are shared (AudioClipRef) and never change after
// they are made.
class AudioClip {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;  // as stored and played

    // `channels` is that of the given samples (1 or 2, interleaved); a stereo source with an odd
    // sample count has a half frame at the end, which is dropped.
    static std::shared_ptr<AudioClip> FromInt16(std::string name, int channels,
                                                const std::vector<std::int16_t>& samples);
    // Float samples (-1..1, clamped) are rounded to the nearest 16-bit step.
    static std::shared_ptr<AudioClip> FromFloat(std::string name, int channels,
                                                const std::vector<float>& samples);

    std::string name;

    int channels() const { return _sourceChannels; }  // of the samples it was made from
    int sampleRate() const { return kSampleRate; }
    std::size_t frames() const { return _stereo.size() / kChannels; }  // samples per channel
    double duration() const { return static_cast<double>(frames()) / kSampleRate; }
    std::uint64_t id() const { return _id; }

    // Interleaved left, right: frames() * 2 samples.
    std::span<const std::int16_t> stereoSamples() const { return _stereo; }

    AudioClip(std::string name, int sourceChannels);  // use the factories

  private:
    template <typename Sample, typename Convert>
    static std::shared_ptr<AudioClip> Make(std::string name, int channels, const std::vector<Sample>& samples,
                                           Convert convert);

    int _sourceChannels;
    std::uint64_t _id;
    std::vector<std::int16_t> _stereo;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
