/*
 * Synthesizes each sound of the bank and measures the raw samples: length, peak, average level and
 * silence at both ends. One table of sounds with their allowed lengths drives the first three
 * tests. The others cover repeatability, the mapping between sounds and names, and SoundBank,
 * which wraps the samples in clips and hands the same clip out again on later requests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "art/SoundBank.h"
#include "engine/core/Log.h"

namespace art::test {
namespace {

// A sound with its shortest and longest allowed length; both bounds are inclusive.
struct SoundCase {
    Sound sound;
    double minSeconds, maxSeconds;
};

// Card and button sounds are short so they never pile up; the fanfares may ring for a while.
constexpr SoundCase kSounds[] = {
    {Sound::CardOpen, 0.05, 0.3},      {Sound::CardPlace, 0.05, 0.3},   {Sound::CardToFoundation, 0.1, 0.8},
    {Sound::WrongMove, 0.1, 0.6},      {Sound::StockDraw, 0.1, 0.6},    {Sound::StockRestart, 0.2, 1.0},
    {Sound::DealStart, 0.2, 1.0},      {Sound::Win, 1.0, 3.0},          {Sound::ButtonClick, 0.02, 0.15},
    {Sound::PopupOpen, 0.05, 0.4},     {Sound::PopupClose, 0.05, 0.4},  {Sound::Coin, 0.1, 0.8},
    {Sound::RouletteTick, 0.02, 0.12}, {Sound::RouletteStop, 0.2, 1.2}, {Sound::Jackpot, 1.0, 3.0},
};
// Stops the build when a sound is added without a row here. A row repeated in place of another
// passes this count, but then the tests of distinct samples and names find one entry too few.
static_assert(std::size(kSounds) == kSoundCount);

TEST(SoundBankTest, EverySoundIsAudibleUnclippedClickFreeAndOfSensibleLength) {
    for (const SoundCase& c : kSounds) {
        SCOPED_TRACE(std::string(SoundName(c.sound)));
        const std::vector<float> s = Synthesize(c.sound);
        // One sample per frame, so the count divided by the rate is the length: at 44100 Hz, 0.05
        // s is 2205 samples.
        const double seconds = static_cast<double>(s.size()) / engine::AudioClip::kSampleRate;
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
        // Fatal, since front(), back() and the loop over eight samples at either end need that
        // many samples to exist.
        ASSERT_GT(s.size(), 100u);

        float peak = 0;
        double energy = 0;
        for (float v : s) {
            // Must come before the peak: std::max(peak, NaN) keeps the old peak, so a NaN would
            // pass through it unnoticed.
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::fabs(v));
            energy += static_cast<double>(v) * v;
        }
        EXPECT_GT(peak, 0.3f);   // clearly audible
        EXPECT_LT(peak, 0.95f);  // headroom: never reaches full scale
        // The root mean square catches a sound that is one loud spike in near silence, which the
        // peak alone would accept.
        EXPECT_GT(std::sqrt(energy / s.size()), 0.01);

        // Starts and ends on silence, ramping in and out rather than jumping.
        EXPECT_EQ(s.front(), 0.0f);
        EXPECT_NEAR(s.back(), 0.0f, 1e-4);
        // Eight samples are about 0.18 ms at 44100 Hz; a jump within them would be heard as a
        // click.
        for (std::size_t i = 0; i < 8; ++i) {
            EXPECT_LT(std::fabs(s[i]), 0.05f) << "sample " << i;
            EXPECT_LT(std::fabs(s[s.size() - 1 - i]), 0.05f) << "sample from end " << i;
        }
    }
}

TEST(SoundBankTest, SoundsAreDistinctAndTheSameEachTime) {
    std::set<std::vector<float>> seen;
    for (const SoundCase& c : kSounds)
        seen.insert(Synthesize(c.sound));
    // The set compares whole sample vectors, so two sounds with identical samples would collapse
    // into one entry.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kSoundCount));
    EXPECT_EQ(Synthesize(Sound::Jackpot), Synthesize(Sound::Jackpot));
}

TEST(SoundBankTest, NamesRoundTripAndUnknownNamesAreRefusedWithALogLine) {
    std::set<std::string> names;
    for (const SoundCase& c : kSounds) {
        const std::string_view name = SoundName(c.sound);
        names.insert(std::string(name));
        EXPECT_EQ(SoundFromName(name), c.sound) << name;
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kSoundCount));
    EXPECT_EQ(SoundFromName("win"), Sound::Win);
    EXPECT_FALSE(SoundFromName("").has_value());
    // Names are case-sensitive: "win" is known and "Win" is not.
    EXPECT_FALSE(SoundFromName("Win").has_value());

    SoundBank bank;
    engine::LogCapture log;
    // A failed lookup by name returns null and logs one line that quotes the name.
    EXPECT_EQ(bank.Clip("noSuchSound"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "[Art] unknown sound \"noSuchSound\"");
}

TEST(SoundBankTest, ClipsAreMonoAtTheEngineRateAndMadeOnce) {
    SoundBank bank;
    const engine::AudioClipRef coin = bank.Clip(Sound::Coin);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->channels(), 1);
    EXPECT_EQ(coin->sampleRate(), 44100);
    EXPECT_EQ(coin->name, "coin");
    EXPECT_EQ(coin->frames(), Synthesize(Sound::Coin).size());
    // Compares the references, not the samples: asking again, by value or by name, must give the
    // very same clip.
    EXPECT_EQ(bank.Clip(Sound::Coin), coin);
    EXPECT_EQ(bank.Clip("coin"), coin);
    EXPECT_NE(bank.Clip(Sound::Win), coin);
}

}  // namespace
}  // namespace art::test
