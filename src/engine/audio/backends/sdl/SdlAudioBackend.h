#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The SDL_mixer backend (44100 Hz stereo; clips converted and turned into mixer chunks once, then
// cached). Returns null and fills error when no audio device can be opened.
std::unique_ptr<IAudioBackend> CreateSdlAudioBackend(std::string& error);

}  // namespace engine
