#include "engine/audio/LateAudioBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>
#include <vector>

#include "engine/audio/backends/sdl/SdlAudioBackend.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Stands for the device; remembers what it was asked.
class RecordingBackend : public IAudioBackend {
  public:
    explicit RecordingBackend(std::vector<std::string>& calls) : _calls(calls) {}
    const char* name() const override { return "recording"; }
    VoiceId Play(const AudioClipRef& clip, float, bool) override {
        _calls.push_back("play " + clip->name);
        return ++_next;
    }
    void Stop(VoiceId) override { _calls.push_back("stop"); }
    void SetGain(VoiceId, float) override {}
    bool IsPlaying(VoiceId voice) const override { return voice != 0 && voice <= _next; }
    void StopAll() override { _calls.push_back("stop all"); }
    void SetPaused(bool paused) override { _calls.push_back(paused ? "pause" : "resume"); }
    void BeginClose() override { _calls.push_back("close"); }

  private:
    std::vector<std::string>& _calls;
    VoiceId _next = 0;
};

// Waits until the backend took the device over (or a generous bound passes, then fails).
bool WaitOpen(const LateAudioBackend& backend) {
    for (int i = 0; i < 2000 && !backend.open(); ++i)
        std::this_thread::sleep_for(1ms);
    return backend.open();
}

const AudioClipRef& Tone() {
    static const AudioClipRef clip = AudioClip::FromFloat("tone", 1, std::vector<float>(44100, 0.1f));
    return clip;
}

// The opening is held until the test lets it go, so "before the device is open" is certain.
TEST(LateAudioBackendTest, SkipsSoundsUntilTheDeviceIsOpenThenPlaysThem) {
    std::vector<std::string> device;
    std::vector<std::string> fallback;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    LateAudioBackend backend(
        [&](std::string&) -> std::unique_ptr<IAudioBackend> {
            released.wait();
            return std::make_unique<RecordingBackend>(device);
        },
        std::make_unique<RecordingBackend>(fallback));

    EXPECT_FALSE(backend.open());
    EXPECT_STREQ(backend.name(), "opening");
    EXPECT_EQ(backend.Play(Tone(), 1.0f, false), 0u);  // skipped, never played later
    EXPECT_FALSE(backend.IsPlaying(1));
    backend.SetPaused(true);  // the application was paused meanwhile
    backend.StopAll();
    backend.BeginClose();  // nothing to close yet

    release.set_value();
    ASSERT_TRUE(WaitOpen(backend));
    EXPECT_STREQ(backend.name(), "recording");
    const VoiceId voice = backend.Play(Tone(), 1.0f, false);
    EXPECT_NE(voice, 0u);
    EXPECT_TRUE(backend.IsPlaying(voice));
    backend.BeginClose();
    EXPECT_EQ(device, (std::vector<std::string>{"pause", "play tone", "close"}));
    EXPECT_TRUE(fallback.empty());
}

TEST(LateAudioBackendTest, FallsBackWhenNoDeviceOpens) {
    std::vector<std::string> fallback;
    LateAudioBackend backend(
        [](std::string& error) -> std::unique_ptr<IAudioBackend> {
            error = "no card";
            return nullptr;
        },
        std::make_unique<RecordingBackend>(fallback));
    ASSERT_TRUE(WaitOpen(backend));
    EXPECT_STREQ(backend.name(), "recording");
    EXPECT_NE(backend.Play(Tone(), 1.0f, false), 0u);
    EXPECT_EQ(fallback, (std::vector<std::string>{"play tone"}));
}

// Dropped while the device is still opening: waits for it and closes it (the sanitizer builds catch a
// thread left running or a device leaked).
TEST(LateAudioBackendTest, QuitWhileOpening) {
    std::vector<std::string> device;
    std::vector<std::string> fallback;
    {
        LateAudioBackend backend(
            [&](std::string&) -> std::unique_ptr<IAudioBackend> {
                std::this_thread::sleep_for(20ms);
                return std::make_unique<RecordingBackend>(device);
            },
            std::make_unique<RecordingBackend>(fallback));
        EXPECT_EQ(backend.Play(Tone(), 1.0f, false), 0u);
    }
    EXPECT_TRUE(device.empty());
    EXPECT_TRUE(fallback.empty());
}

// The real SDL device (the dummy driver), opened on the other thread after the first frame would have
// been drawn: a sound asked for before is skipped, one after really goes through the mixer, and the device
// closes on quit.
TEST(LateAudioBackendTest, OpensTheSdlDeviceOnItsOwnThread) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::vector<std::string> fallback;
    LateAudioBackend backend(
        [&](std::string& error) {
            released.wait();
            return CreateSdlAudioBackendOnOwnThread(error);
        },
        std::make_unique<RecordingBackend>(fallback));
    EXPECT_EQ(backend.Play(Tone(), 1.0f, false), 0u);
    release.set_value();
    ASSERT_TRUE(WaitOpen(backend));
    if (!fallback.empty() || std::string(backend.name()) != "sdl")
        GTEST_SKIP() << "no audio device";
    const VoiceId voice = backend.Play(Tone(), 1.0f, false);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(backend.IsPlaying(voice));
    backend.StopAll();
    EXPECT_FALSE(backend.IsPlaying(voice));
    backend.BeginClose();
    EXPECT_EQ(backend.Play(Tone(), 1.0f, false), 0u);
}

}  // namespace
}  // namespace engine
