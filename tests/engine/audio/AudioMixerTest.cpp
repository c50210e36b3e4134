/*
 * Checks how decibels become a linear gain and how a group's own setting combines with Master's.
 * SetFloat clamps before it stores, so reading back gives the clamped decibels, and a call that
 * leaves the stored value as it was sends no notification.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AudioMixerTest, DecibelsToGain) {
    struct Case {
        float dB, gain;
    };
    const Case cases[] = {
        {0, 1.0f},   {-6.0206f, 0.5f}, {-20, 0.1f}, {-40, 0.01f}, {-79.9f, 1.0116e-4f},
        {-80, 0.0f}, {-120, 0.0f},     {20, 10.0f}, {35, 10.0f},  // clamped to +20 dB
    };
    // The tolerance is a thousandth of the expected gain plus 1e-7, so -80 dB has to give
    // practically zero while -79.9 dB must still give about 1e-4.
    for (const auto& c : cases)
        EXPECT_NEAR(AudioMixer::DbToGain(c.dB), c.gain, c.gain * 1e-3f + 1e-7f) << c.dB << " dB";
}

TEST(AudioMixerTest, GroupsTakeDecibelsAndMasterScalesThemAll) {
    AudioMixer mixer;
    int changes = 0;
    auto sub = mixer.changed.SubscribeScoped([&] { ++changes; });
    EXPECT_EQ(mixer.GetFloat("SoundsVolume"), 0.0f);
    EXPECT_TRUE(mixer.SetFloat("SoundsVolume", -80));
    EXPECT_EQ(mixer.GetFloat("SoundsVolume"), -80.0f);
    EXPECT_EQ(mixer.Gain("SoundsVolume"), 0.0f);
    EXPECT_EQ(mixer.Gain("MusicVolume"), 1.0f);  // only the named group changes
    EXPECT_TRUE(mixer.SetFloat("SoundsVolume", -500));
    EXPECT_EQ(mixer.GetFloat("SoundsVolume"), -80.0f);

    EXPECT_TRUE(mixer.SetFloat("Master", -6.0206f));
    EXPECT_NEAR(mixer.Gain("MusicVolume"), 0.5f, 1e-4f);
    EXPECT_NEAR(mixer.Gain(""), 0.5f, 1e-4f);

    EXPECT_FALSE(mixer.SetFloat("NoSuchGroup", -10));
    EXPECT_FALSE(mixer.HasGroup("NoSuchGroup"));
    EXPECT_EQ(changes, 2);  // the clamped repeat changed nothing
}

}  // namespace
}  // namespace engine
