/*
 * Maps sounds to names and back, and hands out one cached clip per sound. A lookup by name
 * resolves through SoundFromName and then takes the enum path, which fills an empty slot in _clips
 * from the loader when there is one and otherwise synthesizes on the spot.
 */
#include "art/SoundBank.h"

#include <string>

#include "art/ArtLoader.h"
#include "engine/core/Log.h"

namespace art {
namespace {

// Indexed by the enum's value, so the order must follow Sound exactly.
constexpr std::array<std::string_view, kSoundCount> kNames = {
    "cardOpen",     "cardPlace",    "cardToFoundation", "wrongMove", "stockDraw",  "stockRestart",
    "dealStart",    "win",          "buttonClick",      "popupOpen", "popupClose", "coin",
    "rouletteTick", "rouletteStop", "jackpot",
};

}  // namespace

std::string_view SoundName(Sound sound) {
    const int i = static_cast<int>(sound);
    return i >= 0 && i < kSoundCount ? kNames[static_cast<std::size_t>(i)] : std::string_view{};
}

std::optional<Sound> SoundFromName(std::string_view name) {
    for (int i = 0; i < kSoundCount; ++i) {
        if (kNames[static_cast<std::size_t>(i)] == name)
            return static_cast<Sound>(i);
    }
    return std::nullopt;
}

engine::AudioClipRef SoundBank::Clip(Sound sound) {
    const int i = static_cast<int>(sound);
    if (i < 0 || i >= kSoundCount)
        return nullptr;
    // A reference into the cache, so assigning to it below also stores the clip for later calls.
    engine::AudioClipRef& clip = _clips[static_cast<std::size_t>(i)];
    if (clip)
        return clip;
    const std::string name(SoundName(sound));
    // The loader is told the frame count before any samples exist. The lambda holds the sound by
    // value, so it can run after this call has returned.
    if (_loader)
        clip = _loader->SoundLater("sound " + name, name, SoundFrames(sound),
                                   [sound] { return Synthesize(sound); });
    else
        clip = engine::AudioClip::FromFloat(name, 1, Synthesize(sound));
    return clip;
}

engine::AudioClipRef SoundBank::Clip(std::string_view name) {
    const std::optional<Sound> sound = SoundFromName(name);
    if (!sound) {
        engine::Log::Warning("[Art] unknown sound \"" + std::string(name) + "\"");
        return nullptr;
    }
    return Clip(*sound);
}

}  // namespace art
