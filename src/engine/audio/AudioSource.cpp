/*
 * Plays a component's sounds through the scene's AudioSystem, which is looked up when first needed
 * and cached. The source attaches itself on that lookup and is forgotten again when disabled or
 * destroyed. The voice ids it holds belong to that system, so they are dropped together with the
 * pointer.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"

namespace engine {

AudioSource::~AudioSource() {
    ReleaseSystem();
}

AudioSystem* AudioSource::System() {
    if (!_system && isActiveAndEnabled()) {
        _system = scene().GetSystem<AudioSystem>();
        if (_system)
            _system->AttachSource(*this);
    }
    return _system;
}

// Safe to repeat: after a disable, the destructor finds no system and only clears empty state.
void AudioSource::ReleaseSystem() {
    if (_system)
        _system->ForgetSource(*this);
    _system = nullptr;
    _main = 0;
    _oneShots.clear();
}

void AudioSource::OnEnable() {
    System();
}

void AudioSource::OnDisable() {
    ReleaseSystem();
}

void AudioSource::OnStart() {
    if (playOnStart)
        Play();
}

void AudioSource::Play() {
    AudioSystem* system = System();
    if (!system)
        return;
    // Stopped before its id is overwritten; otherwise a looping voice could no longer be reached
    // by Stop.
    system->StopVoice(_main);
    _main = system->StartVoice(*this, clip, 1.0f, loop);
}

void AudioSource::Stop() {
    // Uses the cached pointer, so stopping never attaches the source.
    if (_system)
        _system->StopVoice(_main);
    _main = 0;
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    AudioSystem* system = System();
    if (!system)
        return;
    // Finished voices are removed only here, which keeps the list from growing with every shot.
    std::erase_if(_oneShots, [system](VoiceId v) { return !system->IsPlaying(v); });
    // Room for the one-shots that overlap at most, made once, so later plays in a frame never allocate.
    if (_oneShots.capacity() < kOneShotRoom)
        _oneShots.reserve(kOneShotRoom);
    if (const VoiceId voice = system->StartVoice(*this, oneShot, volumeScale, false))
        _oneShots.push_back(voice);
}

bool AudioSource::isPlaying() const {
    if (!_system)
        return false;
    if (_system->IsPlaying(_main))
        return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(),
                       [this](VoiceId v) { return _system->IsPlaying(v); });
}

}  // namespace engine
