/*
 * Turns a Sound into mono samples. Synthesize sizes a silent Buffer from SoundSeconds and passes
 * it to one recipe, which mixes tones, bells and noise bursts into it at chosen start times.
 * Recipes end with Finish, which scales the whole mix, so the amplitudes inside a recipe only
 * matter relative to each other. Notes added after Finish would be neither scaled nor faded.
 */
#include <array>
#include <cmath>

#include "art/SoundBank.h"
#include "art/Synth.h"

namespace art {
namespace {

using synth::Buffer;

// Musical pitches used below, in Hz.
constexpr double C5 = 523.25, E5 = 659.25, G5 = 783.99, C6 = 1046.5, D6 = 1174.66, E6 = 1318.51, G6 = 1567.98,
                 B6 = 1975.53, C7 = 2093.0, E7 = 2637.02, G7 = 3135.96;

// A card's edge flicking past: a short bright band of noise over a softer body.
void Flick(Buffer& b, double at, double amp, double centre, std::uint32_t seed) {
    // The band sweeps upwards to 1.6 times its start: 2600 Hz in CardOpen rises to 4160 Hz.
    b.NoiseBurst(at, amp, centre, centre * 1.6, 0.9, 0.002, 0.022, seed);
    // The derived seed gives the body a different noise sequence from the bright layer, so the two
    // don't simply double each other.
    b.NoiseBurst(at, amp * 0.45, 700, 500, 1.2, 0.002, 0.018, seed * 7 + 3);
}

// A card laid on the felt: a dull tap and a low thump.
void Tap(Buffer& b, double at, double amp) {
    // The seed is fixed, so taps differ only in start and level.
    b.NoiseBurst(at, amp, 1400, 900, 0.8, 0.001, 0.016, 11);
    b.Tone(at, 170, 110, amp * 0.35, 0.002, 0.03);
}

// Needs at least two cards, because the position x divides by cards - 1.
void Riffle(Buffer& b, int cards, double length, double amp, std::uint32_t seed) {
    for (int i = 0; i < cards; ++i) {
        const double x = static_cast<double>(i) / (cards - 1);
        // The gaps shrink as x grows: with 12 cards over 0.5 s the first gap is about 56 ms and
        // the last about 16 ms. The last flick starts at 90% of the length.
        const double at = length * (1 - std::pow(1 - x, 1.4)) * 0.9;  // speeding up
        // The level swells from 0.6 at the ends to about 1.0 halfway, while the band climbs from
        // 1600 to 3800 Hz. Stepping the seed by 17 gives each card its own noise.
        Flick(b, at, amp * (0.6 + 0.4 * std::sin(x * 3.1)), 1600 + 2200 * x, seed + i * 17);
    }
}

void CardOpen(Buffer& b) {
    Flick(b, 0.0, 1.0, 2600, 5);
    b.Finish(0.55);
}

void CardPlace(Buffer& b) {
    Tap(b, 0.0, 1.0);
    b.Finish(0.6);
}

void CardToFoundation(Buffer& b) {
    Tap(b, 0.0, 1.0);
    b.Bell(0.02, E6, 0.45, 0.22);
    b.Bell(0.08, B6, 0.35, 0.25);
    b.Finish(0.62);
}

void WrongMove(Buffer& b) {
    b.Tone(0.0, 196, 185, 1.0, 0.006, 0.06, 0.5, 0.3);
    b.Tone(0.13, 165, 150, 1.0, 0.006, 0.08, 0.5, 0.3);
    b.Finish(0.5);
}

void StockDraw(Buffer& b) {
    Flick(b, 0.0, 1.0, 2300, 21);
    Flick(b, 0.065, 0.9, 2600, 37);
    Flick(b, 0.13, 1.0, 2900, 53);
    b.Finish(0.55);
}

void StockRestart(Buffer& b) {
    // The 0.2 s attack makes this layer peak well after the first flicks have started.
    b.NoiseBurst(0.0, 0.5, 500, 2500, 0.6, 0.2, 0.09, 77);  // soft whoosh under the riffle
    Riffle(b, 12, 0.5, 1.0, 101);
    b.Finish(0.55);
}

void DealStart(Buffer& b) {
    Riffle(b, 10, 0.4, 1.0, 211);
    b.Finish(0.5);
}

void Win(Buffer& b) {
    const double arpeggio[] = {C5, E5, G5, C6};
    for (int i = 0; i < 4; ++i) {
        b.Bell(0.13 * i, arpeggio[i], 0.55, 0.35);
        // A quiet sine at the bell's own pitch gives each arpeggio note more body.
        b.Tone(0.13 * i, arpeggio[i], arpeggio[i], 0.12, 0.01, 0.25, 0.2);
    }
    // Final chord, held longer, with a sparkle on top.
    for (double f : {C5, E5, G5, C6})
        b.Bell(0.6, f, 0.4, 0.75);
    // Half the frequency is one octave down, about 262 Hz, which puts a bass note under the chord.
    b.Tone(0.6, C5 / 2, C5 / 2, 0.2, 0.03, 0.5);
    b.Bell(0.68, E7, 0.18, 0.3);
    b.Bell(0.78, G7, 0.15, 0.3);
    b.Bell(0.9, C7, 0.15, 0.35);
    b.Finish(0.8);
}

void ButtonClick(Buffer& b) {
    b.Tone(0.0, 1800, 1200, 1.0, 0.001, 0.012);
    b.NoiseBurst(0.0, 0.6, 5000, 4000, 1.0, 0.0005, 0.004, 3);
    b.Finish(0.5);
}

// Opening and closing share this recipe with the two pitches swapped: 520 to 880 Hz, and back.
void Glide(Buffer& b, double from, double to) {
    b.Tone(0.0, from, to, 1.0, 0.012, 0.05, 0.15);
    b.Finish(0.42);
}

void CoinPing(Buffer& b) {
    b.Bell(0.0, B6, 0.55, 0.1);
    b.Bell(0.075, E7, 0.7, 0.26);
    b.Finish(0.58);
}

void RouletteTick(Buffer& b) {
    b.Tone(0.0, 1400, 1300, 1.0, 0.001, 0.01, 0.2);
    b.NoiseBurst(0.0, 0.7, 3200, 3000, 1.5, 0.0005, 0.003, 9);
    b.Finish(0.45);
}

void RouletteStop(Buffer& b) {
    b.Tone(0.0, 140, 90, 0.6, 0.003, 0.05);
    for (double f : {G5, D6, G6})
        b.Bell(0.01, f, 0.45, 0.32);
    b.Finish(0.68);
}

void Jackpot(Buffer& b) {
    // The fixed seed repeats the same shower each time. Timing, pitch and level draw from this one
    // sequence in turn, so adding or reordering a draw changes all the pings after it.
    synth::Noise pick(4242);
    const double pings[] = {B6, C7, E7, G7, E6, G6};
    for (int i = 0; i < 26; ++i) {
        // Pings are spaced about 46 ms apart over 1.2 s, each moved by up to 30 ms either way.
        const double at = 1.2 * (i / 26.0) + 0.03 * pick.Next();
        // Next() + 1 lies in 0..2, so the product is at most 5.998 and truncates to an index from
        // 0 to 5; a factor of 3 could reach 6, past the end of pings.
        const double f = pings[static_cast<int>((pick.Next() + 1) * 2.999)];
        // The first ping's jitter can be negative, and Tone converts the start to an unsigned
        // frame number, hence the clamp to zero.
        b.Bell(std::max(0.0, at), f, 0.2 + 0.08 * pick.Next(), 0.12);
    }
    for (double f : {C5, E5, G5})
        b.Tone(0.0, f, f, 0.15, 0.35, 0.6, 0.25);
    for (double f : {C5, E5, G5, C6, E6})
        b.Bell(0.5, f, 0.3, 0.8);
    b.Finish(0.8);
}

}  // namespace

std::vector<float> Synthesize(Sound sound) {
    // A value outside the enum has length 0 and matches no case, so the result is an empty vector.
    Buffer b(SoundSeconds(sound));
    switch (sound) {
        case Sound::CardOpen:
            CardOpen(b);
            break;
        case Sound::CardPlace:
            CardPlace(b);
            break;
        case Sound::CardToFoundation:
            CardToFoundation(b);
            break;
        case Sound::WrongMove:
            WrongMove(b);
            break;
        case Sound::StockDraw:
            StockDraw(b);
            break;
        case Sound::StockRestart:
            StockRestart(b);
            break;
        case Sound::DealStart:
            DealStart(b);
            break;
        case Sound::Win:
            Win(b);
            break;
        case Sound::ButtonClick:
            ButtonClick(b);
            break;
        case Sound::PopupOpen:
            Glide(b, 520, 880);
            break;
        case Sound::PopupClose:
            Glide(b, 880, 520);
            break;
        case Sound::Coin:
            CoinPing(b);
            break;
        case Sound::RouletteTick:
            RouletteTick(b);
            break;
        case Sound::RouletteStop:
            RouletteStop(b);
            break;
        case Sound::Jackpot:
            Jackpot(b);
            break;
    }
    // samples() returns a reference to a member, so without the move the whole vector would be
    // copied.
    return std::move(b.samples());
}

double SoundSeconds(Sound sound) {
    // Each sound's length; its recipe fills it.
    constexpr double kSeconds[kSoundCount] = {
        0.14,  // CardOpen
        0.14,  // CardPlace
        0.65,  // CardToFoundation
        0.34,  // WrongMove
        0.3,   // StockDraw
        0.62,  // StockRestart
        0.5,   // DealStart
        2.6,   // Win
        0.07,  // ButtonClick
        0.2,   // PopupOpen
        0.2,   // PopupClose
        0.65,  // Coin
        0.06,  // RouletteTick
        0.95,  // RouletteStop
        2.8,   // Jackpot
    };
    // kSeconds is indexed by the enum's value, so a new sound needs its length at the matching
    // place.
    const int i = static_cast<int>(sound);
    return i >= 0 && i < kSoundCount ? kSeconds[i] : 0.0;
}

std::size_t SoundFrames(Sound sound) {
    // Uses the same rounding as the Buffer constructor, so this count equals the real size;
    // DealStart's 0.5 s gives 22050 frames.
    return synth::Buffer::FramesFor(SoundSeconds(sound));
}

}  // namespace art
