#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<IAudioBackend> backend) : _backend(std::move(backend)) {
    // Room for as many voices as are kept before finished ones are dropped: starting one in a frame
    // never allocates.
    _voices.reserve(kVoicesBeforeRefresh);
    _mixerChanged = _mixer.changed.SubscribeScoped([this] { Refresh(); });
}

AudioSystem::~AudioSystem() {
    for (AudioSource* source : _sources) {
        source->_system = nullptr;
        source->_main = 0;
        source->_oneShots.clear();
    }
    _backend->StopAll();
}

float AudioSystem::GainOf(const Voice& v) const {
    const float volume = std::clamp(v.source ? v.source->volume : 1.0f, 0.0f, 1.0f);
    const std::string_view group = v.source ? std::string_view(v.source->mixerGroup) : std::string_view();
    return volume * std::max(v.volumeScale, 0.0f) * _mixer.Gain(group);
}

VoiceId AudioSystem::StartVoice(AudioSource& source, const AudioClipRef& clip, float volumeScale, bool loop) {
    // A clip still being made is not played (never waited for).
    if (!clip || !clip->ready() || clip->frames() == 0)
        return 0;
    Voice voice{0, &source, volumeScale, 0.0f};
    voice.gain = GainOf(voice);
    voice.id = _backend->Play(clip, voice.gain, loop);
    if (voice.id == 0)
        return 0;
    // Drop finished voices now and then so the list stays as long as what is sounding.
    if (_voices.size() >= kVoicesBeforeRefresh)
        Refresh();
    _voices.push_back(voice);
    return voice.id;
}

void AudioSystem::StopVoice(VoiceId id) {
    if (id == 0)
        return;
    _backend->Stop(id);
    std::erase_if(_voices, [id](const Voice& v) { return v.id == id; });
}

void AudioSystem::AttachSource(AudioSource& source) {
    if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end())
        _sources.push_back(&source);
}

void AudioSystem::ForgetSource(AudioSource& source) {
    std::erase(_sources, &source);
    for (const Voice& v : _voices) {
        if (v.source == &source)
            _backend->Stop(v.id);
    }
    std::erase_if(_voices, [&source](const Voice& v) { return v.source == &source; });
}

bool AudioSystem::AnythingPlaying() const {
    return std::any_of(_voices.begin(), _voices.end(), [this](const Voice& v) { return IsPlaying(v.id); });
}

void AudioSystem::Step(Scene& /*scene*/) {
    Refresh();
}

void AudioSystem::Refresh() {
    std::erase_if(_voices, [this](const Voice& v) { return !_backend->IsPlaying(v.id); });
    for (Voice& v : _voices) {
        const float gain = GainOf(v);
        if (gain != v.gain) {
            v.gain = gain;
            _backend->SetGain(v.id, gain);
        }
    }
}

}  // namespace engine
