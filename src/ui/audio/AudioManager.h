#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"

namespace engine {
class AudioSource;
class AudioMixer;
}  // namespace engine

// All sound of the game goes through here: an effects player (overlapping one-shots), a music player
// and the mixer with the "SoundsVolume" and "MusicVolume" groups. A second AudioManager in the scene
// removes its object.
class AudioManager : public engine::Component, public engine::SingleInstance<AudioManager> {
  public:
    engine::AudioSource* sfxSource = nullptr;
    engine::AudioSource* musicSource = nullptr;
    engine::AudioMixer* mixer = nullptr;
    engine::AudioClipRef popupSound;   // a popup or the menu opens
    engine::AudioClipRef popupSound2;  // a popup or the menu closes
    engine::AudioClipRef buttonSound;  // a shop item press

    ~AudioManager() override { Release(this); }
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override { Release(this); }

    // Plays the clip once on the effects player if playOver is set or nothing sounds there now.
    void PlaySFX(const engine::AudioClipRef& clip, bool playOver);
    // Picks one of the clips uniformly at random (the engine's global generator) and plays it as above.
    void PlaySFX(const std::vector<engine::AudioClipRef>& clips, bool playOver);
    void PlayMusic(const engine::AudioClipRef& clip, bool loop);

    // A one-shot on the instance's effects player, which always plays; nothing without an instance or
    // a clip.
    static void PlayOneShot(const engine::AudioClipRef& clip);

  private:
    void RemoveDuplicate();
    bool _duplicate = false;
};
