/*
 * Checks how sound effects are gated, muted and triggered, using silent clips whose names are
 * counted through Played. Effects go through the scene's one AudioManager, while the mute choice
 * travels from the controller to the mixer, the preferences and the button's sprite. Timing
 * matters, because an effect still sounding can hold back the next one.
 */
#include "TableFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/system/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/audio/AudioController.h"
#include "ui/audio/AudioManager.h"
#include "ui/audio/ButtonsSFX.h"
#include "ui/audio/VolumeManager.h"

namespace {
// Gives a mono clip of zero samples, so only its name and length matter: 0.5 s makes 22050
// samples.
engine::AudioClipRef Clip(const char* name, float seconds) {
    return engine::AudioClip::FromFloat(name, 1,
                                        std::vector<float>(static_cast<std::size_t>(seconds * 44100), 0));
}
}  // namespace

TEST_F(TableFixture, PlaySfxSkipsWhileAnEffectSoundsUnlessPlayingOver) {
    AudioManager* audio = AudioManager::Instance();
    ASSERT_EQ(audio, t.audioManager);
    audio->PlaySFX(Clip("first", 0.5f), false);
    Step();
    audio->PlaySFX(Clip("skipped", 0.1f), false);
    audio->PlaySFX(Clip("over", 0.1f), true);
    EXPECT_EQ(Played("first"), 1);
    EXPECT_EQ(Played("skipped"), 0);
    EXPECT_EQ(Played("over"), 1);
    // Outlasts both the 0.5 s and the 0.1 s clip, so nothing sounds when the next one is asked
    // for.
    Wait(0.6f);
    audio->PlaySFX(Clip("later", 0.1f), false);
    EXPECT_EQ(Played("later"), 1) << "silent again";
    // Passing true is needed because "later" has only just begun. Which clip is picked isn't
    // fixed, so the sum is checked: exactly one of them plays.
    audio->PlaySFX(std::vector<engine::AudioClipRef>{Clip("one", 0.1f), Clip("two", 0.1f)}, true);
    EXPECT_EQ(Played("one") + Played("two"), 1);
}

TEST_F(TableFixture, SoundToggleMutesOnlyEffectsAndIsRememberedAcrossStarts) {
    auto* prefs = scene().GetSystem<engine::Preferences>();
    ASSERT_NE(prefs, nullptr);
    engine::AudioMixer* mixer = t.audioManager->mixer;
    ASSERT_NE(mixer, nullptr);
    auto on = engine::MakeSprite(engine::Texture::FromPixels(1, 1, {255, 255, 255, 255}));
    auto off = engine::MakeSprite(engine::Texture::FromPixels(1, 1, {0, 0, 0, 255}));
    // The image and sprites are set before the step, so the controller has them by its first
    // frame.
    auto makeController = [&] {
        engine::SceneObject& o = scene().CreateObject("SoundButton");
        auto& image = o.AddComponent<engine::Image>();
        auto& controller = o.AddComponent<AudioController>();
        controller.buttonImage = &image;
        controller.activeSprite = on;
        controller.inactiveSprite = off;
        Step();
        return &controller;
    };
    AudioController* controller = makeController();
    EXPECT_FALSE(controller->isMuted());
    EXPECT_EQ(mixer->GetFloat("SoundsVolume"), 0);
    EXPECT_EQ(controller->buttonImage->sprite(), on);

    controller->ToggleSound();
    EXPECT_EQ(mixer->GetFloat("SoundsVolume"), -80);
    EXPECT_EQ(mixer->GetFloat("MusicVolume"), 0);
    // Stored as 1 for muted and 0 for audible; the default of -1 would reveal a key that was not
    // written.
    EXPECT_EQ(prefs->GetInt("soundSaveKey", -1), 1);
    EXPECT_EQ(controller->buttonImage->sprite(), off);

    // A new start reads the stored choice before its first frame.
    mixer->SetFloat("SoundsVolume", 0);
    // The mixer was just put back to 0, so the -80 below must come from this second controller
    // applying the stored choice.
    AudioController* again = makeController();
    EXPECT_TRUE(again->isMuted());
    EXPECT_EQ(mixer->GetFloat("SoundsVolume"), -80);
    EXPECT_EQ(again->buttonImage->sprite(), off);
    again->ToggleSound();
    EXPECT_EQ(prefs->GetInt("soundSaveKey", -1), 0);
    EXPECT_EQ(mixer->GetFloat("SoundsVolume"), 0);

    VolumeManager::MuteMusic(true);
    EXPECT_EQ(mixer->GetFloat("MusicVolume"), -80);
}

TEST_F(TableFixture, SecondAudioManagerRemovesItselfAndButtonsClick) {
    engine::SceneObject& extra = scene().CreateObject("SecondAudio");
    extra.AddComponent<AudioManager>();
    Step();
    EXPECT_EQ(scene().Find("SecondAudio"), nullptr);
    EXPECT_EQ(AudioManager::Instance(), t.audioManager);

    engine::SceneObject& o = scene().CreateObject("Buttons");
    auto& button = o.AddComponent<engine::Button>();
    auto& sfx = o.AddComponent<ButtonsSFX>();
    sfx.buttonSound = Clip("click", 0.05f);
    sfx.buttons = {&button};
    Step();
    // No frame runs between the two clicks, so the second comes while the first still sounds, and
    // both must be heard.
    button.onClick.Invoke();
    button.onClick.Invoke();
    EXPECT_EQ(Played("click"), 2);
}
