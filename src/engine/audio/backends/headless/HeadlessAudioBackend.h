#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class Time;

// Plays nothing, but knows exactly what would be sounding: a voice started at game time t sounds until
// t + the clip's duration (a looping voice until stopped), measured on the scene's game clock, so rules
// such as "skip the effect while another is sounding" are testable frame by frame.
class HeadlessAudioBackend : public IAudioBackend {
  public:
    static constexpr std::size_t kKeptRecords = 4096;

    // The history's room is made at once, so a voice started in a frame never allocates.
    explicit HeadlessAudioBackend(const Time& time) : _time(time) { _history.reserve(2 * kKeptRecords); }

    struct Record {
        VoiceId id;
        std::string clip;
        double start;     // game seconds
        double duration;  // clip length
        bool loop;
        float gain;        // latest gain
        double stoppedAt;  // game seconds, or -1 while not stopped
    };

    const char* name() const override { return "headless"; }
    VoiceId Play(const AudioClipRef& clip, float gain, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    bool IsPlaying(VoiceId voice) const override;
    void StopAll() override;

    // The voices started, in order: every one still sounding, and at least the latest kKeptRecords
    // finished ones (older finished records are dropped so long runs do not grow without bound).
    const std::vector<Record>& history() const { return _history; }
    const Record* Find(VoiceId voice) const;
    int SoundingCount() const;

  private:
    bool Sounding(const Record& r) const;
    const Time& _time;
    std::vector<Record> _history;
    VoiceId _next = 0;
};

}  // namespace engine
