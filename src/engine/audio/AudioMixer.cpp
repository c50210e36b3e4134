/*
 * Keeps a level in decibels for each named group and turns levels into linear gains. A change is
 * stored and the version raised before the event fires, so a listener already reads the new state.
 * Groups are found by a linear search on the name.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer() {
    _groups = {{"Master", 0.0f}, {"SoundsVolume", 0.0f}, {"MusicVolume", 0.0f}};
}

void AudioMixer::AddGroup(std::string name, float dB) {
    if (HasGroup(name))
        return;
    _groups.push_back({std::move(name), std::clamp(dB, kSilentDb, kMaxDb)});
    ++_version;
    changed.Invoke();
}

const AudioMixer::Group* AudioMixer::Find(std::string_view name) const {
    for (const Group& g : _groups) {
        if (g.name == name)
            return &g;
    }
    return nullptr;
}

bool AudioMixer::HasGroup(std::string_view name) const {
    return Find(name) != nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float dB) {
    auto* group = const_cast<Group*>(Find(name));
    // NaN would pass through the clamp and differ from every level, itself included, raising the
    // event on each call.
    if (!group || std::isnan(dB))
        return false;
    const float level = std::clamp(dB, kSilentDb, kMaxDb);
    if (group->dB != level) {
        group->dB = level;
        ++_version;
        changed.Invoke();
    }
    return true;
}

float AudioMixer::GetFloat(std::string_view name) const {
    const Group* group = Find(name);
    return group ? group->dB : 0.0f;
}

float AudioMixer::DbToGain(float dB) {
    // Written as a negation so that NaN is silent too. Otherwise -20 dB gives 0.1 and +20 dB gives
    // 10.
    if (!(dB > kSilentDb))
        return 0.0f;
    return std::pow(10.0f, std::min(dB, kMaxDb) / 20.0f);
}

float AudioMixer::Gain(std::string_view group) const {
    float gain = DbToGain(GetFloat("Master"));
    // Master is skipped here so it is not applied twice.
    if (!group.empty() && group != "Master")
        gain *= DbToGain(GetFloat(group));
    return gain;
}

}  // namespace engine
