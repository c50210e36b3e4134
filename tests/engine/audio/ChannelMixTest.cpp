/*
 * Runs MixChannels over hand-built channels, with no device behind it, and compares the exact
 * 16-bit stereo output and the state left behind. MakeChannels turns ChannelCase entries into
 * MixChannel objects; the mixer writes the output and updates position and active in those same
 * objects, so successive calls continue one sound. The last test checks how a gain becomes the
 * integer volume the mixer multiplies by.
 */
#include "engine/audio/ChannelMix.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace engine {
namespace {

using Samples = std::vector<std::int16_t>;

// The tables fill this by position, so the order of the fields matters. Left at their defaults,
// they describe a stereo channel at full volume that plays once from its start.
struct ChannelCase {
    Samples clip;  // interleaved stereo, or mono with channels 1
    int volume = MixChannel::kMaxVolume;
    bool loop = false;
    // Counted in frames, not samples: 2 in the stereo clip {1, 1, 2, 2, 3, 3} starts at the pair
    // 3, 3.
    std::size_t position = 0;
    bool active = true;
    int channels = 2;
};

struct After {
    bool active;
    std::size_t position;
};

struct MixCase {
    std::string name;
    std::vector<ChannelCase> channels;
    bool paused;
    // Its size also decides how much is asked of the mixer: ten samples request five frames.
    Samples expected;  // the whole output, interleaved stereo
    std::vector<After> after;
};

// The channels read the cases' clips in place: the cases must outlive them.
std::vector<MixChannel> MakeChannels(const std::vector<ChannelCase>& cases) {
    std::vector<MixChannel> channels;
    for (const ChannelCase& c : cases) {
        MixChannel ch;
        ch.samples = c.clip.data();
        ch.channels = c.channels;
        // Six samples make three frames in stereo but six in mono.
        ch.frames = c.clip.size() / static_cast<std::size_t>(c.channels);
        ch.position = c.position;
        ch.volume = c.volume;
        ch.loop = c.loop;
        ch.active = c.active;
        channels.push_back(ch);
    }
    return channels;
}

TEST(ChannelMixTest, MixesChannelsIntoTheOutput) {
    // A channel is freed in the very call that plays its last frame, with its position left at the
    // clip's length. A looping one wraps instead: three frames from position 2, asked for five,
    // play frames 2, 0, 1, 2, 0 and stand at 1.
    const std::vector<MixCase> cases = {
        {"two clips are summed",
         {{{100, -100, 200, -200}}, {{1, 2, 3, 4}}},
         false,
         {101, -98, 203, -196},
         {{false, 2}, {false, 2}}},
        {"a sum above the range is held at the top",
         {{{30000, 20000}}, {{10000, 12767}}},
         false,
         {32767, 32767},
         {{false, 1}, {false, 1}}},
        {"a sum below the range is held at the bottom",
         {{{-30000, -20000}}, {{-10000, -12768}}},
         false,
         {-32768, -32768},
         {{false, 1}, {false, 1}}},
        {"a held sum does not wrap the other samples",
         {{{32767, -32768, 5, -5}}, {{32767, -32768, 5, -5}}},
         false,
         {32767, -32768, 10, -10},
         {{false, 2}, {false, 2}}},
        {"volume scales, truncated toward zero",
         {{{1000, -1000, 3, -3}, 64}},
         false,
         {500, -500, 1, -1},
         {{false, 2}}},
        {"volume zero is silent but the clip moves on",
         {{{1000, -1000, 3, -3, 7, 7}, 0}},
         false,
         {0, 0, 0, 0},
         {{true, 2}}},
        {"a clip shorter than the output is freed at its end",
         {{{10, 11, 12, 13}}},
         false,
         {10, 11, 12, 13, 0, 0, 0, 0},
         {{false, 2}}},
        {"a looping clip starts over",
         {{{1, 1, 2, 2, 3, 3}, MixChannel::kMaxVolume, true, 2}},
         false,
         {3, 3, 1, 1, 2, 2, 3, 3, 1, 1},
         {{true, 1}}},
        {"a channel picks up where it stood",
         {{{1, 1, 2, 2, 3, 3, 4, 4}, MixChannel::kMaxVolume, false, 1}},
         false,
         {2, 2, 3, 3},
         {{true, 3}}},
        {"a free channel adds nothing and stays free",
         {{{500, 500, 500, 500}, MixChannel::kMaxVolume, false, 0, false}, {{1, 2, 3, 4}}},
         false,
         {1, 2, 3, 4},
         {{false, 0}, {false, 2}}},
        {"an empty clip is freed at once, even looping",
         {{{}, MixChannel::kMaxVolume, true}},
         false,
         {0, 0},
         {{false, 0}}},
        {"a mono clip plays on both sides, beside a stereo one",
         {{{100, -200, 300}, MixChannel::kMaxVolume, false, 0, true, 1}, {{1, 2, 3, 4}}},
         false,
         {101, 102, -197, -196, 300, 300},
         {{false, 3}, {false, 2}}},
        {"a mono clip's volume, loop and place",
         {{{1000, -1000, 3}, 64, true, 1, true, 1}},
         false,
         {-500, -500, 1, 1, 500, 500, -500, -500},
         {{true, 2}}},
        {"paused: silence, and no channel moves on",
         {{{100, 100, 200, 200, 300, 300}}, {{5, 5, 6, 6}, 64, true, 1}},
         true,
         {0, 0, 0, 0},
         {{true, 0}, {true, 1}}},
    };
    for (const MixCase& c : cases) {
        std::vector<MixChannel> channels = MakeChannels(c.channels);
        // The filler shows that the mixer overwrites the buffer rather than adding to it, also
        // where it is paused or has nothing left to play.
        Samples out(c.expected.size(), 12345);  // whatever the device's buffer held before
        MixChannels(channels, c.paused, out);
        EXPECT_EQ(out, c.expected) << c.name;
        // Must stop the test on a mismatch, as the loop below indexes both vectors.
        ASSERT_EQ(channels.size(), c.after.size()) << c.name;
        for (std::size_t i = 0; i < channels.size(); ++i) {
            EXPECT_EQ(channels[i].active, c.after[i].active) << c.name << ", channel " << i;
            EXPECT_EQ(channels[i].position, c.after[i].position) << c.name << ", channel " << i;
        }
    }
}

// The device asks for more frames than are summed at a time: the clip goes on seamlessly across the
// blocks, and over several calls.
TEST(ChannelMixTest, LongOutputsAndSuccessiveCallsPlayTheClipInOrder) {
    Samples clip(2 * 1500);
    // Counts from -1500 to 1499, so no value occurs twice and a skipped, repeated or swapped
    // sample shows.
    std::iota(clip.begin(), clip.end(), std::int16_t{-1500});
    const std::vector<ChannelCase> cases = {{clip}};
    std::vector<MixChannel> channels = MakeChannels(cases);
    Samples played;
    // 1814 frames in all for a clip of 1500: the last call starts at frame 1214, plays the
    // remaining 286 and fills 314 with silence.
    for (std::size_t frames : {700u, 513u, 1u, 600u}) {
        Samples out(2 * frames);
        MixChannels(channels, false, out);
        played.insert(played.end(), out.begin(), out.end());
    }
    Samples expected = clip;
    expected.resize(played.size(), 0);  // silence once the clip ended
    EXPECT_EQ(played, expected);
    EXPECT_FALSE(channels[0].active);
}

// A fade goes down to silence over kFadeFrames frames, straight from where the sound stood (no step
// at its start), and frees the channel.
TEST(ChannelMixTest, FadeOutFallsToSilenceAndFreesTheChannel) {
    // A constant level, so that a change in the output can come only from the fade. The clip also
    // loops, which leaves the fade as the only thing that can free the channel.
    const Samples clip(2 * 1000, 8000);
    const std::vector<ChannelCase> cases = {{clip, 64, true}};
    std::vector<MixChannel> channels = MakeChannels(cases);
    Samples out(2 * 4);
    MixChannels(channels, false, out);
    // The left sample of the last frame before the fade: 8000 * 64 / 128 = 4000, the level the
    // fade has to start from.
    EXPECT_EQ(out[6], 4000);
    // This only starts the fade; the next MixChannels call carries it out and frees the channel.
    channels[0].FadeOut();
    Samples fade(2 * (MixChannel::kFadeFrames + 50), 1);
    MixChannels(channels, false, fade);
    EXPECT_EQ(fade[0], 4000);
    EXPECT_EQ(fade[1], 4000);
    EXPECT_EQ(fade[2 * (MixChannel::kFadeFrames / 2)], 2000);  // half way
    for (std::size_t f = 1; f < MixChannel::kFadeFrames; ++f)
        EXPECT_LE(fade[2 * f], fade[2 * (f - 1)]) << f;
    // The last frame of the fade is still audible, so the first silent one is frame kFadeFrames,
    // not one earlier.
    EXPECT_GT(fade[2 * (MixChannel::kFadeFrames - 1)], 0);
    for (std::size_t i = 2 * MixChannel::kFadeFrames; i < fade.size(); ++i)
        EXPECT_EQ(fade[i], 0) << i;
    EXPECT_FALSE(channels[0].active);
    channels[0].FadeOut();  // a free channel stays free
    EXPECT_FALSE(channels[0].active);
    // No fade may be left pending on a channel that is not playing.
    EXPECT_EQ(channels[0].fadeLeft, 0u);
}

// A mono clip sounds exactly as its stereo copy would, whatever the volume, loop, fade and block
// boundaries do to it.
TEST(ChannelMixTest, AMonoClipMixesAsItsStereoCopy) {
    Samples mono(700);
    // Scatters the samples over the whole 16-bit range, starting at -32768, so that rounding and
    // sign are tested with both large and small values.
    for (std::size_t i = 0; i < mono.size(); ++i)
        mono[i] = static_cast<std::int16_t>((static_cast<int>(i) * 7919) % 65536 - 32768);
    Samples stereo;
    for (const std::int16_t s : mono)
        stereo.insert(stereo.end(), {s, s});
    // 101 and 1 do not divide the samples evenly, so both paths must truncate alike; at volume 1,
    // a sample between -127 and 127 becomes 0.
    for (const int volume : {MixChannel::kMaxVolume, 101, 64, 1, 0}) {
        for (const bool fade : {false, true}) {
            SCOPED_TRACE("volume " + std::to_string(volume) + (fade ? ", fading" : ""));
            // Position 650 of 700 makes the loop wrap after 50 frames, inside the first call. Both
            // cases use the same number since positions count frames. Without a fade, the 814
            // frames mixed below wrap twice and end at 64.
            const std::vector<ChannelCase> monoCase = {{mono, volume, true, 650, true, 1}};
            const std::vector<ChannelCase> stereoCase = {{stereo, volume, true, 650}};
            std::vector<MixChannel> a = MakeChannels(monoCase), b = MakeChannels(stereoCase);
            if (fade) {
                a[0].FadeOut();
                b[0].FadeOut();
            }
            for (std::size_t frames : {300u, 1u, 513u}) {
                Samples outA(2 * frames), outB(2 * frames);
                MixChannels(a, false, outA);
                MixChannels(b, false, outB);
                // Compared after each call, so a failure names the call in which the two first
                // differ.
                ASSERT_EQ(outA, outB) << frames;
                ASSERT_EQ(a[0].position, b[0].position);
                ASSERT_EQ(a[0].active, b[0].active);
            }
        }
    }
}

TEST(ChannelMixTest, VolumeForGain) {
    struct Case {
        float gain;
        int volume;
    };
    // The gain is multiplied by 128, rounded to the nearest step and held within 0..128: 0.0039
    // gives 0.499 and so 0, while 0.004 gives 0.512 and so 1.
    const Case cases[] = {{0.0f, 0},  {-1.0f, 0},  {1.0f, 128},  {10.0f, 128},
                          {0.5f, 64}, {0.25f, 32}, {0.0039f, 0}, {0.004f, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(MixChannel::VolumeFor(c.gain), c.volume) << c.gain;
}

}  // namespace
}  // namespace engine
