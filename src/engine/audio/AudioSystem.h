#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Scene.h"

namespace engine {

class AudioSource;
class Time;

// The scene's audio service: owns the backend and the mixer and keeps every voice at the gain of its
// source's volume times its mixer group. Add it with a frame phase (any; Render is fine) so volume
// changes made by the game are applied every frame; mixer changes apply at once either way.
class AudioSystem : public SceneSystem {
  public:
    explicit AudioSystem(std::unique_ptr<IAudioBackend> backend);
    ~AudioSystem() override;

    AudioMixer& mixer() { return _mixer; }
    const AudioMixer& mixer() const { return _mixer; }
    IAudioBackend& backend() { return *_backend; }

    // Used by AudioSource.
    VoiceId StartVoice(AudioSource& source, const AudioClipRef& clip, float volumeScale, bool loop);
    void StopVoice(VoiceId voice);
    bool IsPlaying(VoiceId voice) const { return voice != 0 && _backend->IsPlaying(voice); }
    void AttachSource(AudioSource& source);
    void ForgetSource(AudioSource& source);  // stops its voices and detaches it

    // True while any voice of any source is sounding.
    bool AnythingPlaying() const;

    void Step(Scene& scene) override;
    // Re-applies gains now (after a mixer change or a source volume change) and drops finished voices.
    void Refresh();
    void SetPaused(bool paused) { _backend->SetPaused(paused); }
    // At quit, before the scene is torn down: sounds fade out and the device closes meanwhile.
    void BeginClose() { _backend->BeginClose(); }

  private:
    struct Voice {
        VoiceId id;
        AudioSource* source;
        float volumeScale;
        float gain;  // last gain handed to the backend
    };
    float GainOf(const Voice& v) const;

    std::unique_ptr<IAudioBackend> _backend;
    AudioMixer _mixer;
    static constexpr std::size_t kVoicesBeforeRefresh = 64;
    std::vector<Voice> _voices;
    std::vector<AudioSource*> _sources;  // attached sources, told when the system goes first
    ScopedSubscription _mixerChanged;
};

}  // namespace engine
