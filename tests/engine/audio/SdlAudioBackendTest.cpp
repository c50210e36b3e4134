#include "engine/audio/backends/sdl/SdlAudioBackend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

using namespace std::chrono_literals;

// SDL's dummy driver needs no sound card: the device thread really calls the mixer, at the pace of a
// real device.
std::unique_ptr<IAudioBackend> OpenDummyDevice(std::string& error) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return CreateSdlAudioBackend(error);
}

// Waits, within a generous bound, until the voice stopped sounding on its own.
bool EndsWithin(const IAudioBackend& backend, VoiceId voice, std::chrono::milliseconds bound) {
    const auto until = std::chrono::steady_clock::now() + bound;
    while (backend.IsPlaying(voice) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(1ms);
    return !backend.IsPlaying(voice);
}

// SDL's disk driver writes what the device was given to a file, at a real device's pace, so what the
// mixer made can be read back. The driver is chosen for the one device and set back after.
class DiskDevice {
  public:
    DiskDevice()
        : _file(std::filesystem::temp_directory_path() / ("mixer-" + std::to_string(getpid()) + ".raw")) {
        if (const char* driver = std::getenv("SDL_AUDIODRIVER"))
            _driver = driver;
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", _file.c_str(), 1);
        backend = CreateSdlAudioBackend(error);
    }
    ~DiskDevice() {
        backend.reset();
        if (_driver)
            setenv("SDL_AUDIODRIVER", _driver->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
        std::filesystem::remove(_file);
    }
    // Closes the device and returns every sample it was given.
    std::vector<std::int16_t> Close() {
        backend.reset();
        std::ifstream in(_file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }

    std::unique_ptr<IAudioBackend> backend;
    std::string error;

  private:
    std::filesystem::path _file;
    std::optional<std::string> _driver;
};

// Stereo samples of `frames` frames, none of them zero, so where the clip starts in the output shows.
std::vector<std::int16_t> Ramp(int frames) {
    std::vector<std::int16_t> samples;
    for (int f = 0; f < frames; ++f) {
        samples.push_back(static_cast<std::int16_t>(1000 + f));
        samples.push_back(static_cast<std::int16_t>(-1000 - 2 * f));
    }
    return samples;
}

TEST(SdlAudioBackendTest, PlaysStopsAndGrowsChannelsWhenBusy) {
    std::string error;
    auto backend = OpenDummyDevice(error);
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
    // Nor do the old voice's stop and gain reach the new one.
    backend->Stop(voices[0]);
    backend->SetGain(voices[0], 0.0f);
    EXPECT_TRUE(backend->IsPlaying(fresh));
    EXPECT_FALSE(backend->IsPlaying(0));
}

// The device thread plays a short clip to its end, which frees its channel; a looping one goes on, and
// paused, nothing moves on.
TEST(SdlAudioBackendTest, ClipsEndOnTheirOwnLoopsGoOnAndPauseHoldsThem) {
    std::string error;
    auto backend = OpenDummyDevice(error);
    if (!backend)
        GTEST_SKIP() << "no audio device: " << error;
    const AudioClipRef blip = AudioClip::FromInt16("blip", 2, Ramp(441));  // 10 ms
    const VoiceId looping = backend->Play(blip, 1.0f, true);
    const VoiceId once = backend->Play(blip, 1.0f, false);
    EXPECT_TRUE(EndsWithin(*backend, once, 2000ms));
    EXPECT_TRUE(backend->IsPlaying(looping));

    backend->SetPaused(true);
    const VoiceId held = backend->Play(blip, 1.0f, false);
    std::this_thread::sleep_for(60ms);  // several device buffers, each more than the clip
    EXPECT_TRUE(backend->IsPlaying(held));
    backend->SetPaused(false);
    EXPECT_TRUE(EndsWithin(*backend, held, 2000ms));
    EXPECT_TRUE(backend->IsPlaying(looping));
}

// The mixer plays a clip's own samples: a voice keeps sounding, and reading them, after the game let
// go of the clip (the sanitizer build catches a read of freed samples).
TEST(SdlAudioBackendTest, PlaysAClipTheGameNoLongerHolds) {
    std::string error;
    auto backend = OpenDummyDevice(error);
    if (!backend)
        GTEST_SKIP() << "no audio device: " << error;
    AudioClipRef clip = AudioClip::FromFloat("tone", 1, std::vector<float>(4410, 0.25f));
    const VoiceId voice = backend->Play(clip, 1.0f, true);
    ASSERT_NE(voice, 0u);
    clip.reset();
    std::this_thread::sleep_for(100ms);  // the device thread mixes meanwhile
    EXPECT_TRUE(backend->IsPlaying(voice));
    // A later sound takes another channel; the first one's samples stay where they are.
    const VoiceId other = backend->Play(AudioClip::FromInt16("blip", 2, Ramp(441)), 1.0f, false);
    EXPECT_TRUE(EndsWithin(*backend, other, 2000ms));
    EXPECT_TRUE(backend->IsPlaying(voice));
    backend->StopAll();
    EXPECT_FALSE(backend->IsPlaying(voice));
}

// What reaches the device is the clip's samples at the voice's volume, in order, then silence.
TEST(SdlAudioBackendTest, TheDeviceGetsTheClipAtItsVolume) {
    DiskDevice disk;
    if (!disk.backend)
        GTEST_SKIP() << "no disk audio driver: " << disk.error;
    const std::vector<std::int16_t> ramp = Ramp(2000);
    const VoiceId voice = disk.backend->Play(AudioClip::FromInt16("ramp", 2, ramp), 0.5f, false);
    ASSERT_TRUE(EndsWithin(*disk.backend, voice, 2000ms));
    const std::vector<std::int16_t> out = disk.Close();

    std::size_t start = 0;
    while (start < out.size() && out[start] == 0)
        ++start;
    ASSERT_LE(start + ramp.size(), out.size()) << "the clip did not reach the device whole";
    EXPECT_EQ(start % 2, 0u) << "left and right swapped";
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ASSERT_EQ(out[start + i], ramp[i] / 2) << "sample " << i;
    for (std::size_t i = start + ramp.size(); i < out.size(); ++i)
        ASSERT_EQ(out[i], 0) << "sample " << i;
}

// Closing while a sound plays fades it out instead of cutting it off (a cut is a click), and nothing
// plays once closing has begun.
TEST(SdlAudioBackendTest, ClosingFadesOutWhatIsSounding) {
    DiskDevice disk;
    if (!disk.backend)
        GTEST_SKIP() << "no disk audio driver: " << disk.error;
    const AudioClipRef tone = AudioClip::FromInt16("tone", 1, std::vector<std::int16_t>(44100, 20000));
    const VoiceId voice = disk.backend->Play(tone, 1.0f, true);
    std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(disk.backend->IsPlaying(voice));
    disk.backend->BeginClose();
    EXPECT_FALSE(disk.backend->IsPlaying(voice));
    EXPECT_EQ(disk.backend->Play(tone, 1.0f, false), 0u);
    disk.backend->StopAll();  // harmless while closing
    disk.backend->SetPaused(true);
    const std::vector<std::int16_t> out = disk.Close();

    std::size_t last = out.size();
    while (last > 0 && out[last - 1] == 0)
        --last;
    ASSERT_GT(last, 0u) << "nothing was played";
    EXPECT_LT(out[last - 1], 200) << "the sound was cut off";
    // It steps down a little at a time; nowhere does it drop at once.
    for (std::size_t i = 2; i < last; ++i)
        ASSERT_LE(out[i - 2] - out[i], 200) << "sample " << i;
}

}  // namespace
}  // namespace engine
