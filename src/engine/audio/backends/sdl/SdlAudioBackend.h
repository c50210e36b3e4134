#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The game's own channel mixer on the default SDL audio device, at the clips' format (44100 Hz 16-bit
// stereo; SDL converts when the device plays another), playing the clips' own samples. Returns null
// and fills error when no audio device can be opened.
std::unique_ptr<IAudioBackend> CreateSdlAudioBackend(std::string& error);
// The same, for a thread that SDL did not start and that makes no SDL call afterwards: SDL's
// per-thread data (its error text) is freed before the thread ends, which SDL does only for its own
// threads.
std::unique_ptr<IAudioBackend> CreateSdlAudioBackendOnOwnThread(std::string& error);

}  // namespace engine
