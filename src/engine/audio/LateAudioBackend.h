#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/AudioBackend.h"

namespace engine {

// A backend whose device is opened on a thread of its own, so opening it (which can take a hundred
// milliseconds or more when a sound system waits for a device that is not there) runs while the window
// and the scene are built. Until the device is open, sounds are skipped (not queued: a sound that starts
// late would no longer match what the player sees). Once the opening thread is done, the first call on
// the main thread joins it and takes the device over; if it could not be opened, the fallback backend
// (which keeps track of what would be sounding) takes its place and one log line says why.
//
// Only the opening runs on the other thread: it writes the device and the error, then sets the done flag
// (release); the main thread reads them after seeing the flag (acquire) and joining, so no state is
// shared while both run.
class LateAudioBackend : public IAudioBackend {
  public:
    using Opener = std::function<std::unique_ptr<IAudioBackend>(std::string& error)>;

    LateAudioBackend(Opener open, std::unique_ptr<IAudioBackend> fallback);
    // Waits for the opening thread (it cannot be abandoned: the device must be closed before quit).
    ~LateAudioBackend() override;

    // True once the device (or the fallback) took over; sounds before that are skipped.
    bool open() const { return Current() != nullptr; }

    const char* name() const override;
    VoiceId Play(const AudioClipRef& clip, float gain, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    bool IsPlaying(VoiceId voice) const override;
    void StopAll() override;
    void SetPaused(bool paused) override;
    // Closes the device if it is open; one still opening is closed by the destructor.
    void BeginClose() override;

  private:
    // The backend in use, taken over from the opening thread when it is done; null while opening.
    IAudioBackend* Current() const;

    mutable std::thread _opener;
    std::atomic<bool> _done{false};
    mutable std::unique_ptr<IAudioBackend> _opened;  // written by the opening thread before _done
    std::string _error;                              // likewise
    mutable std::unique_ptr<IAudioBackend> _fallback;
    mutable IAudioBackend* _current = nullptr;
    mutable bool _paused = false;  // asked before the device was open; applied when it is
};

}  // namespace engine
