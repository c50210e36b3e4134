#include "ui/audio/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/system/Random.h"

void AudioManager::OnCreate() {
    if (!Claim(this))
        RemoveDuplicate();
}

void AudioManager::PlaySFX(const engine::AudioClipRef& clip, bool playOver) {
    if (!sfxSource || !clip)
        return;
    if (playOver || !sfxSource->isPlaying())
        sfxSource->PlayOneShot(clip);
}

void AudioManager::PlaySFX(const std::vector<engine::AudioClipRef>& clips, bool playOver) {
    if (clips.empty())
        return;
    const int pick = engine::Random::Range(0, static_cast<int>(clips.size()));
    PlaySFX(clips[static_cast<std::size_t>(pick)], playOver);
}

void AudioManager::PlayMusic(const engine::AudioClipRef& clip, bool loop) {
    if (!musicSource)
        return;
    musicSource->clip = clip;
    musicSource->loop = loop;
    musicSource->Play();
}

void AudioManager::PlayOneShot(const engine::AudioClipRef& clip) {
    AudioManager* manager = Instance();
    if (!manager || !manager->sfxSource || !clip)
        return;
    manager->sfxSource->PlayOneShot(clip);
}

void AudioManager::RemoveDuplicate() {
    _duplicate = true;
    // Outside a frame the scene would destroy the object at once, under the feet of the code that is
    // still adding this component; then the removal waits for the first frame.
    if (scene().inFrame() || !scene().started())
        scene().Destroy(object());
}

void AudioManager::OnStart() {
    if (_duplicate)
        scene().Destroy(object());
}
