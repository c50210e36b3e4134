#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory: PCM at 44100 Hz, mono or stereo, interleaved, as 16-bit integers or floats
// (-1..1). Clips are shared (AudioClipRef) and never change after they are made.
class AudioClip {
  public:
    enum class Format { Int16, Float32 };
    static constexpr int kSampleRate = 44100;

    static std::shared_ptr<AudioClip> FromInt16(std::string name, int channels,
                                                std::vector<std::int16_t> samples);
    static std::shared_ptr<AudioClip> FromFloat(std::string name, int channels, std::vector<float> samples);

    std::string name;

    Format format() const { return _format; }
    int channels() const { return _channels; }
    int sampleRate() const { return kSampleRate; }
    std::size_t frames() const;  // samples per channel
    double duration() const { return static_cast<double>(frames()) / kSampleRate; }
    std::uint64_t id() const { return _id; }

    std::span<const std::int16_t> int16Samples() const { return _int16; }
    std::span<const float> floatSamples() const { return _float; }
    // Interleaved 16-bit stereo copy (what the mixer backend plays), made on demand.
    std::vector<std::int16_t> ToInt16Stereo() const;

    AudioClip(std::string name, int channels, Format format);  // use the factories

  private:
    Format _format;
    int _channels;
    std::uint64_t _id;
    std::vector<std::int16_t> _int16;
    std::vector<float> _float;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
