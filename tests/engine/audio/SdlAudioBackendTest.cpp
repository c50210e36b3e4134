#include "engine/audio/backends/sdl/SdlAudioBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Runs on SDL's dummy driver (no sound card needed): voices really go through SDL_mixer's channels.
TEST(SdlAudioBackendTest, PlaysStopsAndGrowsChannelsWhenBusy) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    auto backend = CreateSdlAudioBackend(error);
    if (!backend)
        GTEST_SKIP() << "no audio device: " << error;
    const AudioClipRef clip = AudioClip::FromFloat("tone", 1, std::vector<float>(44100 * 5, 0.1f));
    std::vector<VoiceId> voices;
    for (int i = 0; i < 40; ++i) {  // more than the channels allocated at first
        const VoiceId v = backend->Play(clip, 0.5f, false);
        ASSERT_NE(v, 0u) << i;
        voices.push_back(v);
    }
    for (VoiceId v : voices)
        EXPECT_TRUE(backend->IsPlaying(v));
    backend->Stop(voices[3]);
    EXPECT_FALSE(backend->IsPlaying(voices[3]));
    EXPECT_TRUE(backend->IsPlaying(voices[4]));
    backend->StopAll();
    for (VoiceId v : voices)
        EXPECT_FALSE(backend->IsPlaying(v));
    // A freed channel taken by a new voice does not make the old voice sound again.
    const VoiceId fresh = backend->Play(clip, 1.0f, true);
    EXPECT_TRUE(backend->IsPlaying(fresh));
    for (VoiceId v : voices)
        EXPECT_FALSE(backend->IsPlaying(v));
}

// The mixer plays a clip's own samples: a voice keeps sounding, and reading them, after the game let
// go of the clip (the sanitizer build catches a read of freed samples).
TEST(SdlAudioBackendTest, PlaysAClipTheGameNoLongerHolds) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    auto backend = CreateSdlAudioBackend(error);
    if (!backend)
        GTEST_SKIP() << "no audio device: " << error;
    AudioClipRef clip = AudioClip::FromFloat("tone", 1, std::vector<float>(4410, 0.25f));
    const VoiceId voice = backend->Play(clip, 1.0f, true);
    ASSERT_NE(voice, 0u);
    clip.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the device thread mixes meanwhile
    EXPECT_TRUE(backend->IsPlaying(voice));
    backend->StopAll();
    EXPECT_FALSE(backend->IsPlaying(voice));
}

}  // namespace
}  // namespace engine
