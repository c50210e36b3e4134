#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/backends/headless/HeadlessAudioBackend.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

AudioClipRef Tone(const std::string& name, double seconds) {
    return AudioClip::FromFloat(name, 1,
                                std::vector<float>(static_cast<std::size_t>(seconds * 44100), 0.25f));
}

class AudioSourceTest : public testing::Test {
  protected:
    AudioSourceTest() {
        auto backend = std::make_unique<HeadlessAudioBackend>(scene.time());
        headless = backend.get();
        audio = &scene.AddSystem<AudioSystem>(FramePhase::Render, std::move(backend));
        source = &scene.CreateObject("sfx").AddComponent<AudioSource>();
        source->mixerGroup = "SoundsVolume";
        scene.Start();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Frame(kFrame);
    }

    Scene scene;
    HeadlessAudioBackend* headless = nullptr;
    AudioSystem* audio = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, OneShotSoundsForItsDurationInGameTime) {
    source->PlayOneShot(Tone("click", 0.5));
    EXPECT_TRUE(source->isPlaying());
    Frames(29);  // 0.483 s
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(audio->AnythingPlaying());
    Frames(2);  // 0.517 s
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(audio->AnythingPlaying());
    ASSERT_EQ(headless->history().size(), 1u);
    EXPECT_EQ(headless->history()[0].clip, "click");
    EXPECT_DOUBLE_EQ(headless->history()[0].duration, 0.5);
}

TEST_F(AudioSourceTest, OverlappingOneShotsKeepTheSourcePlayingUntilTheLastEnds) {
    source->PlayOneShot(Tone("long", 0.5));
    Frames(12);  // 0.2 s
    source->PlayOneShot(Tone("short", 0.1));
    source->PlayOneShot(Tone("later", 0.5));
    EXPECT_EQ(headless->SoundingCount(), 3);
    Frames(20);  // 0.533 s: the first and the short one are over
    EXPECT_EQ(headless->SoundingCount(), 1);
    EXPECT_TRUE(source->isPlaying());
    Frames(9);  // 0.683 s: the third ends at 0.7
    EXPECT_TRUE(source->isPlaying());
    Frames(2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MainClipLoopsUntilStoppedAndOneShotsOutliveStop) {
    source->clip = Tone("music", 0.25);
    source->loop = true;
    source->Play();
    Frames(120);
    EXPECT_TRUE(source->isPlaying());
    source->PlayOneShot(Tone("tap", 0.2));
    source->Stop();
    EXPECT_TRUE(source->isPlaying());  // the tap still sounds
    Frames(13);
    EXPECT_FALSE(source->isPlaying());
    source->Play();  // restart after stop
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, GainFollowsVolumeScaleAndMixerGroup) {
    source->volume = 0.5f;
    source->PlayOneShot(Tone("a", 2.0), 0.5f);
    const VoiceId voice = headless->history().back().id;
    EXPECT_FLOAT_EQ(headless->Find(voice)->gain, 0.25f);
    audio->mixer().SetFloat("SoundsVolume", -80);  // applied at once, without a frame
    EXPECT_EQ(headless->Find(voice)->gain, 0.0f);
    audio->mixer().SetFloat("SoundsVolume", 0);
    source->volume = 1.0f;
    Frames(1);  // source volume changes are picked up every frame
    EXPECT_FLOAT_EQ(headless->Find(voice)->gain, 0.5f);
    EXPECT_TRUE(source->isPlaying());  // a muted group still counts as sounding
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsEverything) {
    source->PlayOneShot(Tone("a", 2.0));
    source->object().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(headless->SoundingCount(), 0);
    source->PlayOneShot(Tone("b", 2.0));  // inactive: plays nothing
    EXPECT_EQ(headless->history().size(), 1u);
    source->object().SetActive(true);
    source->PlayOneShot(Tone("c", 2.0));
    EXPECT_TRUE(source->isPlaying());
    scene.Destroy(source->object());
    EXPECT_EQ(headless->SoundingCount(), 0);
}

TEST_F(AudioSourceTest, EmptyOrMissingClipsPlayNothing) {
    source->PlayOneShot(nullptr);
    source->PlayOneShot(AudioClip::FromInt16("empty", 2, {}));
    source->Play();  // no clip set
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(headless->history().empty());
}

TEST(AudioSourceWithoutSystemTest, PlaysNothingOnASceneWithoutAudio) {
    Scene scene;
    auto& source = scene.CreateObject("sfx").AddComponent<AudioSource>();
    scene.Start();
    source.PlayOneShot(Tone("a", 1.0));
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSystemTest, SystemGoingFirstLeavesSourcesSafe) {
    Scene scene;
    auto& source = scene.CreateObject("sfx").AddComponent<AudioSource>();
    scene.Start();
    {
        AudioSystem audio(std::make_unique<HeadlessAudioBackend>(scene.time()));
        // A system that dies before its sources (here: one outside the scene) detaches them.
        audio.AttachSource(source);
        audio.StartVoice(source, Tone("a", 1.0), 1.0f, false);
    }
    EXPECT_FALSE(source.isPlaying());
}

// Clips are kept as the mixer plays them: 16-bit, in their source's channels, converted once when made.
TEST(AudioClipTest, StoredAsSixteenBitInTheirOwnChannels) {
    const auto samplesOf = [](const AudioClip& clip) {
        return std::vector<std::int16_t>(clip.samples().begin(), clip.samples().end());
    };
    const auto stereo = AudioClip::FromInt16("s", 2, {1, -2, 3, -4, 5});
    EXPECT_EQ(stereo->frames(), 2u);  // the odd half frame is dropped
    EXPECT_EQ(stereo->channels(), 2);
    EXPECT_EQ(samplesOf(*stereo), (std::vector<std::int16_t>{1, -2, 3, -4}));
    const auto second = AudioClip::FromInt16("l", 2, std::vector<std::int16_t>(44100 * 2, 7));
    EXPECT_DOUBLE_EQ(second->duration(), 1.0);
    // Mono stays mono (the mixer plays it on both sides); floats round to the nearest step and clamp
    // to -1..1.
    const auto mono = AudioClip::FromFloat("m", 1, {0.0f, 1.0f, -1.0f, 2.0f, 0.5f, -0.25f, -3.0f});
    EXPECT_EQ(mono->channels(), 1);
    EXPECT_EQ(mono->frames(), 7u);
    EXPECT_DOUBLE_EQ(AudioClip::FromFloat("m", 1, std::vector<float>(22050))->duration(), 0.5);
    EXPECT_EQ(samplesOf(*mono), (std::vector<std::int16_t>{0, 32767, -32767, 32767, 16384, -8192, -32767}));
    const auto monoInt = AudioClip::FromInt16("mi", 1, {-32768, 12});
    EXPECT_EQ(samplesOf(*monoInt), (std::vector<std::int16_t>{-32768, 12}));
    // Any other channel count is taken as mono.
    EXPECT_EQ(AudioClip::FromInt16("x", 3, {1, 2, 3})->frames(), 3u);
    EXPECT_NE(mono->id(), stereo->id());
}

// A clip still being made (its samples come from a worker) is skipped, never waited for; once its
// samples are handed over it plays like any other.
TEST_F(AudioSourceTest, AClipNotReadyYetIsNotPlayedAndIsOnceItIsThere) {
    const std::shared_ptr<AudioClip> pending = AudioClip::Pending("coin", 1, 22050);
    EXPECT_FALSE(pending->ready());
    source->PlayOneShot(pending);
    source->clip = pending;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(headless->history().empty());

    pending->Fill(std::vector<std::int16_t>(22050, 8192));
    EXPECT_TRUE(pending->ready());
    source->PlayOneShot(pending);
    ASSERT_EQ(headless->history().size(), 1u);
    EXPECT_DOUBLE_EQ(headless->history()[0].duration, 0.5);
}

// Where a first read may make the samples (headless), the clip counts as there and plays at once; its
// length comes without making it.
TEST_F(AudioSourceTest, AClipMadeOnItsFirstReadPlaysWithoutBeingMade) {
    int made = 0;
    const auto clip = AudioClip::Pending("win", 1, 44100, [&made] {
        ++made;
        return std::vector<std::int16_t>(44100, 3277);
    });
    source->PlayOneShot(clip);
    ASSERT_EQ(headless->history().size(), 1u);
    EXPECT_DOUBLE_EQ(headless->history()[0].duration, 1.0);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(clip->samples().size(), 44100u);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(clip->samples().size(), 44100u);
    EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace engine
