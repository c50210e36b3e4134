#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory in the format the mixer plays: 16-bit PCM at 44100 Hz, mono or interleaved
// stereo as its source was (the mixer plays a mono sample on both sides, so a mono sound takes half
// the room a stereo copy would). Float sources are converted once, when the clip is made, so a clip is
// in memory once and the mixer plays its samples as they are. Clips are shared (AudioClipRef) and never
// change after they are made, except that a pending clip gets its samples once, before it is ever played.
class AudioClip {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;  // as played

    // `channels` is that of the given samples (1 or 2, interleaved); a stereo source with an odd
    // sample count has a half frame at the end, which is dropped.
    static std::shared_ptr<AudioClip> FromInt16(std::string name, int channels,
                                                const std::vector<std::int16_t>& samples);
    // Float samples (-1..1, clamped) are rounded to the nearest 16-bit step.
    static std::shared_ptr<AudioClip> FromFloat(std::string name, int channels,
                                                const std::vector<float>& samples);

    // The float samples (-1..1, clamped) rounded to the nearest 16-bit step, as FromFloat stores them.
    static std::vector<std::int16_t> ToInt16(const std::vector<float>& samples);

    // A clip whose 16-bit samples (`channels` of them per frame) are still being made (on a worker
    // thread, or read from a cache file), `frames` long. Until Fill hands them over it is not ready
    // and is not played, never waited for. With `onFirstRead`, the first look at its samples makes
    // them instead (where nothing plays ahead of time, headless): then it counts as ready, and its
    // length is known without making them.
    using SampleSource = std::function<std::vector<std::int16_t>()>;
    static std::shared_ptr<AudioClip> Pending(std::string name, int channels, std::size_t frames,
                                              SampleSource onFirstRead = {});
    // Whether the samples can be had (a pending clip with a first-read source counts as there).
    bool ready() const { return !_pending || static_cast<bool>(_onFirstRead); }
    // Hands the samples of a pending clip over, on the thread that plays clips; ignored otherwise. The
    // buffer becomes the clip's own (nothing is copied).
    void Fill(std::vector<std::int16_t> samples) const;
    // Makes a pending clip ready without its samples: the first look at them makes them with `source`
    // (on the thread that plays clips). Ignored when the clip is not pending or has a source already.
    void FillOnFirstRead(SampleSource source) const;

    std::string name;

    int channels() const { return _channels; }  // as stored: that of the samples it was made from
    int sampleRate() const { return kSampleRate; }
    // Samples per channel (a pending clip: as it will have).
    std::size_t frames() const {
        return _pending ? _pendingFrames : _samples.size() / static_cast<std::size_t>(_channels);
    }
    double duration() const { return static_cast<double>(frames()) / kSampleRate; }
    std::uint64_t id() const { return _id; }

    // frames() * channels() samples: interleaved left, right, or one a frame for both sides.
    std::span<const std::int16_t> samples() const {
        Settle();
        return _samples;
    }

    AudioClip(std::string name, int channels);  // use the factories

  private:
    template <typename Sample, typename Convert>
    static std::shared_ptr<AudioClip> Make(std::string name, int channels, const std::vector<Sample>& samples,
                                           Convert convert);

    template <typename Sample, typename Convert>
    void Store(const std::vector<Sample>& samples, Convert convert) const;
    // Makes the samples of a pending clip that has a first-read source.
    void Settle() const {
        if (_pending && _onFirstRead)
            Fill(_onFirstRead());
    }

    int _channels;
    std::uint64_t _id;
    mutable std::vector<std::int16_t> _samples;
    mutable bool _pending = false;
    std::size_t _pendingFrames = 0;
    mutable SampleSource _onFirstRead;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
