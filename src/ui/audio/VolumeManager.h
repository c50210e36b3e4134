#pragma once

namespace engine {
class AudioMixer;
}

// Mutes and unmutes the mixer's effect and music groups.
class VolumeManager {
  public:
    static constexpr const char* SoundsKeyName = "SoundsVolume";
    static constexpr const char* MusicKeyName = "MusicVolume";
    static constexpr float onValue = 0;     // dB, full volume
    static constexpr float offValue = -80;  // dB, silent

    // Without a mixer given, the AudioManager instance's mixer is used; nothing happens without one.
    static void MuteSound(bool mute, engine::AudioMixer* mixer = nullptr);
    static void MuteMusic(bool mute, engine::AudioMixer* mixer = nullptr);
};
