/*
 * Works out what is sounding by comparing stored records with the game clock, so a voice that runs
 * out needs no update. Play appends a record under a new id; Stop, SetGain and IsPlaying look it
 * up with Find. An id whose record was dropped counts as not playing.
 */
#include "engine/audio/backends/headless/HeadlessAudioBackend.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

bool HeadlessAudioBackend::Sounding(const Record& r) const {
    if (r.stoppedAt >= 0)
        return false;
    // The end is exclusive: a 2 s clip started at 10 s no longer sounds at 12 s.
    return r.loop || _time.time() < r.start + r.duration;
}

VoiceId HeadlessAudioBackend::Play(const AudioClipRef& clip, float gain, bool loop) {
    if (!clip)
        return 0;
    if (_history.size() >= 2 * kKeptRecords) {
        // Forget the older finished voices; anything still sounding stays findable.
        const auto keepFrom = _history.end() - static_cast<std::ptrdiff_t>(kKeptRecords);
        // With 8192 records the first 4096 are examined: if 10 still sound, they move to the front
        // in order, 4086 are erased and 4106 remain.
        const auto end =
            std::remove_if(_history.begin(), keepFrom, [this](const Record& r) { return !Sounding(r); });
        _history.erase(end, keepFrom);
    }
    const VoiceId id = ++_next;
    _history.push_back({id, clip->name, _time.time(), clip->duration(), loop, gain, -1.0});
    return id;
}

const HeadlessAudioBackend::Record* HeadlessAudioBackend::Find(VoiceId voice) const {
    // Ids grow with the history, so the record is usually near the end.
    for (auto it = _history.rbegin(); it != _history.rend(); ++it) {
        if (it->id == voice)
            return &*it;
    }
    return nullptr;
}

void HeadlessAudioBackend::Stop(VoiceId voice) {
    auto* r = const_cast<Record*>(Find(voice));
    // A voice that already ran out keeps -1, so the history tells cut-off voices from finished
    // ones.
    if (r && Sounding(*r))
        r->stoppedAt = _time.time();
}

void HeadlessAudioBackend::SetGain(VoiceId voice, float gain) {
    if (auto* r = const_cast<Record*>(Find(voice)))
        r->gain = gain;
}

bool HeadlessAudioBackend::IsPlaying(VoiceId voice) const {
    const Record* r = Find(voice);
    return r && Sounding(*r);
}

void HeadlessAudioBackend::StopAll() {
    for (Record& r : _history) {
        if (Sounding(r))
            r.stoppedAt = _time.time();
    }
}

int HeadlessAudioBackend::SoundingCount() const {
    return static_cast<int>(
        std::count_if(_history.begin(), _history.end(), [this](const Record& r) { return Sounding(r); }));
}

}  // namespace engine
