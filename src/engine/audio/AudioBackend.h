#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// A playing sound. 0 means none.
using VoiceId = std::uint64_t;

// What actually makes sound: the game's mixer on an SDL audio device on desktop, or the headless backend that
// plays nothing but keeps track of what would be sounding.
class IAudioBackend {
  public:
    virtual ~IAudioBackend() = default;
    virtual const char* name() const = 0;
    // Starts a clip at a linear gain (0..10). Returns 0 when it could not be played.
    virtual VoiceId Play(const AudioClipRef& clip, float gain, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    // True while the voice is still sounding (a looping voice until stopped).
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void StopAll() = 0;
    // Application pause: real output stops and resumes; the headless backend ignores it.
    virtual void SetPaused(bool /*paused*/) {}
    // Quitting: every sound fades out and the device starts closing, which may take a while, so it runs
    // while the rest of the game tears down; nothing plays afterwards. The destructor finishes the close.
    virtual void BeginClose() {}
};

}  // namespace engine
