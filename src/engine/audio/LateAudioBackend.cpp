/*
 * Opens the real device on a second thread and forwards backend calls to whichever backend has
 * taken over. The forwarding methods all go through Current(), where the hand-over happens, so
 * even a const query such as IsPlaying can join the thread. Before that, Play returns 0, the id of
 * no voice, and of the requests made only a pause is remembered.
 */
#include "engine/audio/LateAudioBackend.h"

#include "engine/core/Log.h"

namespace engine {

LateAudioBackend::LateAudioBackend(Opener open, std::unique_ptr<IAudioBackend> fallback)
    : _fallback(std::move(fallback)) {
    // Started in the body, not the initializer list: _opener is declared first, so a thread begun
    // there could write _opened and _error before they are constructed.
    _opener = std::thread([this, open = std::move(open)] {
        _opened = open(_error);
        _done.store(true, std::memory_order_release);
    });
}

LateAudioBackend::~LateAudioBackend() {
    if (_opener.joinable())
        _opener.join();
    // The device goes before the fallback; either is closed on this (the main) thread.
    _opened.reset();
}

IAudioBackend* LateAudioBackend::Current() const {
    if (_current || !_done.load(std::memory_order_acquire))
        return _current;
    // The thread has written its results and is about to end; joining it is immediate.
    _opener.join();
    if (_opened) {
        _current = _opened.get();
    } else {
        Log::Warning("Audio: no audio device (" + _error + "); sound is off");
        _current = _fallback.get();
    }
    // Only the last request made while opening counts: pause then resume leaves false, and nothing
    // is passed on.
    if (_paused)
        _current->SetPaused(true);
    return _current;
}

const char* LateAudioBackend::name() const {
    const IAudioBackend* current = Current();
    return current ? current->name() : "opening";
}

VoiceId LateAudioBackend::Play(const AudioClipRef& clip, float gain, bool loop) {
    IAudioBackend* current = Current();
    return current ? current->Play(clip, gain, loop) : 0;
}

void LateAudioBackend::Stop(VoiceId voice) {
    if (IAudioBackend* current = Current())
        current->Stop(voice);
}

void LateAudioBackend::SetGain(VoiceId voice, float gain) {
    if (IAudioBackend* current = Current())
        current->SetGain(voice, gain);
}

bool LateAudioBackend::IsPlaying(VoiceId voice) const {
    const IAudioBackend* current = Current();
    return current && current->IsPlaying(voice);
}

void LateAudioBackend::StopAll() {
    if (IAudioBackend* current = Current())
        current->StopAll();
}

void LateAudioBackend::SetPaused(bool paused) {
    if (IAudioBackend* current = Current())
        current->SetPaused(paused);
    else
        _paused = paused;
}

void LateAudioBackend::BeginClose() {
    if (IAudioBackend* current = Current())
        current->BeginClose();
}

}  // namespace engine
