#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

// Named volume groups in decibels: 0 dB is full volume, -80 dB (or lower) is silent; gain is
// 10^(dB/20), and +20 dB at most. A source routed to group G sounds at its own volume times G's gain.
class AudioMixer {
  public:
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    // Starts with the groups "Master", "SoundsVolume" and "MusicVolume" at 0 dB.
    AudioMixer();

    void AddGroup(std::string name, float dB = 0.0f);
    bool HasGroup(std::string_view name) const;
    // Sets a group's level (clamped to -80..+20). False, and nothing changes, for an unknown group.
    bool SetFloat(std::string_view name, float dB);
    // The group's level in dB; 0 for an unknown group.
    float GetFloat(std::string_view name) const;
    // Linear gain of a group times the "Master" group (1 for an empty or unknown name).
    float Gain(std::string_view group) const;

    static float DbToGain(float dB);
    // Bumped on every change, so players can refresh their volumes cheaply.
    std::uint64_t version() const { return _version; }
    // Raised after every change of a level.
    Event<> changed;

  private:
    struct Group {
        std::string name;
        float dB;
    };
    const Group* Find(std::string_view name) const;
    std::vector<Group> _groups;
    std::uint64_t _version = 0;
};

}  // namespace engine
