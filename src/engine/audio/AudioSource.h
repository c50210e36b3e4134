#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

// A player on a scene object: one main clip (Play/Stop, optionally looping) plus any number of
// overlapping one-shots. It sounds through the scene's AudioSystem; on a scene without one, or while
// the component is disabled or its object inactive, it plays nothing. Disabling stops its sounds.
class AudioSource : public Component {
  public:
    AudioClipRef clip;
    bool loop = false;
    float volume = 1.0f;     // 0..1, applied every frame
    std::string mixerGroup;  // a group of the AudioMixer ("SoundsVolume", "MusicVolume"), or empty
    bool playOnStart = false;

    ~AudioSource() override;

    // Restarts the main clip from the beginning (the one-shots go on).
    void Play();
    // Stops the main clip (one-shots go on, as they would on a real player).
    void Stop();
    // Plays a clip once on top of whatever is sounding; volumeScale multiplies volume.
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
    // True while the main clip or any of the one-shots is still sounding.
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

  private:
    friend class AudioSystem;
    AudioSystem* System();
    void ReleaseSystem();

    AudioSystem* _system = nullptr;
    VoiceId _main = 0;
    static constexpr std::size_t kOneShotRoom = 16;
    std::vector<VoiceId> _oneShots;
};

}  // namespace engine
