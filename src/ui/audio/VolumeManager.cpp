/*
 * Writes one of two fixed levels to a named mixer parameter, so unmuting gives full volume, not an
 * earlier level.
 */
#include "ui/audio/VolumeManager.h"
#include "engine/core/Scene.h"

#include "engine/audio/AudioMixer.h"
#include "ui/audio/AudioManager.h"

namespace {
// A mixer passed in wins; the fallback may still be null, so both callers test the result.
engine::AudioMixer* MixerOr(engine::AudioMixer* mixer) {
    if (mixer)
        return mixer;
    AudioManager* manager = AudioManager::Instance();
    return manager ? manager->mixer : nullptr;
}
}  // namespace

void VolumeManager::MuteSound(bool mute, engine::AudioMixer* mixer) {
    if (engine::AudioMixer* m = MixerOr(mixer))
        m->SetFloat(SoundsKeyName, mute ? offValue : onValue);
}

void VolumeManager::MuteMusic(bool mute, engine::AudioMixer* mixer) {
    if (engine::AudioMixer* m = MixerOr(mixer))
        m->SetFloat(MusicKeyName, mute ? offValue : onValue);
}
