#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory: PCM at 44100 Hz, mono or stereo, interleaved, as 16-bit integers or floats
// (-1..1). Clips are shared (AudioClipRef) and never change after they are made, except that a pending
// clip gets its samples once.
class AudioClip {
  public:
    enum class Format { Int16, Float32 };
    static constexpr int kSampleRate = 44100;

    static std::shared_ptr<AudioClip> FromInt16(std::string name, int channels,
                                                std::vector<std::int16_t> samples);
    static std::shared_ptr<AudioClip> FromFloat(std::string name, int channels, std::vector<float> samples);

    // A float clip whose samples are still being made (on a worker thread, or read from a cache file),
    // `frames` long. Until Fill hands them over it is not ready and is not played, never waited for.
    // With `onFirstRead`, the first look at its samples makes them instead (where nothing plays ahead
    // of time, headless): then it counts as ready, and its length is known without making them.
    using SampleSource = std::function<std::vector<float>()>;
    static std::shared_ptr<AudioClip> PendingFloat(std::string name, int channels, std::size_t frames,
                                                   SampleSource onFirstRead = {});
    // Whether the samples can be had (a pending clip with a first-read source counts as there).
    bool ready() const { return !_pending || static_cast<bool>(_onFirstRead); }
    // Hands the samples of a pending clip over, on the thread that plays clips; ignored otherwise.
    void Fill(std::vector<float> samples) const;

    std::string name;

    Format format() const { return _format; }
    int channels() const { return _channels; }
    int sampleRate() const { return kSampleRate; }
    std::size_t frames() const;  // samples per channel
    double duration() const { return static_cast<double>(frames()) / kSampleRate; }
    std::uint64_t id() const { return _id; }

    std::span<const std::int16_t> int16Samples() const {
        Settle();
        return _int16;
    }
    std::span<const float> floatSamples() const {
        Settle();
        return _float;
    }
    // Interleaved 16-bit stereo copy (what the mixer backend plays), made on demand.
    std::vector<std::int16_t> ToInt16Stereo() const;

    AudioClip(std::string name, int channels, Format format);  // use the factories

  private:
    // Makes the samples of a pending clip that has a first-read source.
    void Settle() const {
        if (_pending && _onFirstRead)
            Fill(std::move(_onFirstRead)());
    }

    Format _format;
    int _channels;
    std::uint64_t _id;
    std::vector<std::int16_t> _int16;
    mutable std::vector<float> _float;
    mutable bool _pending = false;
    std::size_t _pendingFrames = 0;
    mutable SampleSource _onFirstRead;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
