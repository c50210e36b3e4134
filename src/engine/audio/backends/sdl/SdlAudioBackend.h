#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The SDL_mixer backend (44100 Hz stereo; clips converted and turned into mixer chunks once, then
// cached). Returns null and fills error when no audio device can be opened.
std::unique_ptr<IAudioBackend> CreateSdlAudioBackend(std::string& error);
// The same, for a thread that SDL did not start and that makes no SDL call afterwards: SDL's
// per-thread data (its error text) is freed before the thread ends, which SDL does only for its own
// threads.
std::unique_ptr<IAudioBackend> CreateSdlAudioBackendOnOwnThread(std::string& error);

}  // namespace engine
