/*
 * Synthesizes sound by adding notes into one float buffer. Tone and NoiseBurst each turn a start
 * time into a frame range clipped to the buffer and add their samples to what is there, so notes
 * may overlap freely; Bell is a stack of Tones. Finish belongs after the last note, since it
 * scales and fades the whole mix.
 */
#include "art/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art::synth {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Envelopes are cut once they have fallen this far (about -80 dB); the tail is inaudible.
constexpr double kTailFloor = 1e-4;

// The decay falls to 1e-4 after about 9.21 decay times. Tap's thump (attack 0.002, decay 0.03)
// would last 0.278 s, but in CardPlace's 0.14 s buffer the size limit wins. A note starting past
// the end gets an empty range.
std::size_t EndFrame(std::size_t begin, double attack, double decay, std::size_t size) {
    const double length = attack + decay * std::log(1 / kTailFloor);
    return std::min(size, begin + static_cast<std::size_t>(length * kRate));
}

}  // namespace

float Noise::Next() {
    // Xorshift never turns a nonzero state into zero but would stay stuck at zero, which is why
    // the constructor replaces seed 0.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    // The divisor is half the largest 32-bit value, so the quotient spans 0..2 before the shift to
    // -1..1.
    return static_cast<float>(_state / 2147483647.5 - 1.0);
}

Buffer::Buffer(double seconds) : _s(FramesFor(seconds), 0.0f) {}

std::size_t Buffer::FramesFor(double seconds) {
    return static_cast<std::size_t>(std::max(0.0, seconds) * kRate);
}

// Both branches give 1 at t == attack, so the level doesn't jump there. With attack 0 the division
// is skipped altogether. The decay time is how long the level takes to fall to about 37%.
double Envelope(double t, double attack, double decay) {
    if (t < 0)
        return 0;
    if (t < attack) {
        const double x = t / attack;
        return x * x * (3 - 2 * x);  // smoothstep: no corner at the start
    }
    return std::exp(-(t - attack) / decay);
}

void Buffer::Tone(double start, double freq, double freqEnd, double amp, double attack, double decay,
                  double harmonic2, double harmonic3) {
    // The start must not be negative, as it becomes an unsigned frame index.
    const std::size_t begin = static_cast<std::size_t>(start * kRate);
    const std::size_t end = EndFrame(begin, attack, decay, _s.size());
    // The glide ends three decay times after the attack, when the level is down to about 5%; from
    // then on the pitch holds at freqEnd.
    const double glideTime = attack + decay * 3;
    const std::size_t attackEnd = begin + static_cast<std::size_t>(attack * kRate);
    const double fall = std::exp(-1 / (decay * kRate));  // per-sample decay factor
    // A rotating phasor (cos, sin) stands in for sin() per sample; the glide updates its step every
    // 32 samples, finer than the ear can follow.
    double c = 1, s = 0, stepC = 1, stepS = 0;
    // Starts at the level the attack ends on and is then multiplied by fall, which saves an exp()
    // per sample.
    double env = 1;
    for (std::size_t i = begin; i < end; ++i) {
        // Only the step changes here; the phase carries on from where it was, so a new pitch makes
        // no click.
        if ((i - begin) % 32 == 0) {
            const double t = (i - begin) / kRate;
            // Equal ratios in equal times: halfway from 520 to 880 Hz the pitch is about 676 Hz,
            // the geometric mean. Both frequencies must be positive.
            const double f =
                freq == freqEnd ? freq : freq * std::pow(freqEnd / freq, std::min(1.0, t / glideTime));
            stepC = std::cos(kTwoPi * f / kRate);
            stepS = std::sin(kTwoPi * f / kRate);
            const double norm = 1 / std::sqrt(c * c + s * s);  // keep the phasor on the unit circle
            c *= norm;
            s *= norm;
        }
        // Rotates the phasor by one step using the angle-sum formulas; nc is held back because the
        // sine line still needs the old c.
        const double nc = c * stepC - s * stepS;
        s = s * stepC + c * stepS;
        c = nc;
        double e;
        if (i < attackEnd) {
            e = Envelope((i - begin) / kRate, attack, decay);
        } else {
            e = env;
            env *= fall;
        }
        // The harmonics come from the identities sin 2x = 2 sin x cos x and sin 3x = 3 sin x - 4
        // sin^3 x, so they need no further oscillators.
        const double v = s + harmonic2 * (2 * s * c) + harmonic3 * (3 * s - 4 * s * s * s);
        _s[i] += static_cast<float>(amp * e * v);
    }
}

void Buffer::Bell(double start, double freq, double amp, double decay) {
    static constexpr double kRatio[] = {1.0, 2.0, 3.01, 4.2, 5.43};
    static constexpr double kAmp[] = {1.0, 0.45, 0.22, 0.12, 0.06};
    static constexpr double kDecay[] = {1.0, 0.7, 0.5, 0.35, 0.25};
    for (int p = 0; p < 5; ++p) {
        const double f = freq * kRatio[p];
        // The limit is 19845 Hz, below half the sample rate; a 4000 Hz bell would lose its top
        // partial at 21720 Hz.
        if (f > kRate * 0.45)
            continue;  // keep clear of aliasing
        Tone(start, f, f, amp * kAmp[p], 0.002, decay * kDecay[p]);
    }
}

void Buffer::NoiseBurst(double start, double amp, double centre, double centreEnd, double q, double attack,
                        double decay, std::uint32_t seed) {
    Noise noise(seed);
    const std::size_t begin = static_cast<std::size_t>(start * kRate);
    const std::size_t end = EndFrame(begin, attack, decay, _s.size());
    const double sweepTime = attack + decay * 3;
    const std::size_t attackEnd = begin + static_cast<std::size_t>(attack * kRate);
    const double fall = std::exp(-1 / (decay * kRate));
    double env = 1;
    // The filter's last two inputs and outputs. They survive coefficient updates, which keeps the
    // sweep continuous.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double b0 = 0, b2 = 0, a1 = 0, a2 = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const double t = (i - begin) / kRate;
        if ((i - begin) % 32 == 0) {
            // Band-pass biquad (constant peak gain); the coefficients follow the sweep.
            const double c = centre * std::pow(centreEnd / centre, std::min(1.0, t / sweepTime));
            // The cap keeps the centre below half the sample rate, where the filter formulas hold.
            const double w0 = kTwoPi * std::min(c, kRate * 0.45) / kRate;
            // A larger q gives a smaller alpha and so a narrower band.
            const double alpha = std::sin(w0) / (2 * q);
            const double a0 = 1 + alpha;
            b0 = alpha / a0;
            b2 = -alpha / a0;
            a1 = -2 * std::cos(w0) / a0;
            a2 = (1 - alpha) / a0;
        }
        const double x = noise.Next();
        // This band-pass has no b1 term, so x1 is kept only to become x2 on the next sample.
        const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        double e;
        if (i < attackEnd) {
            e = Envelope(t, attack, decay);
        } else {
            e = env;
            env *= fall;
        }
        _s[i] += static_cast<float>(amp * e * y);
    }
}

void Buffer::Finish(double peak) {
    float loudest = 0;
    for (float v : _s)
        loudest = std::max(loudest, std::fabs(v));
    // A silent buffer skips the scaling, which would otherwise divide by zero.
    if (loudest > 0) {
        const float gain = static_cast<float>(peak / loudest);
        for (float& v : _s)
            v *= gain;
    }
    // Half-cosine fades ending on exact zeros: 1 ms in; out over the last sixth of the sound (at
    // least 8 ms), so a ringing tail dies away instead of being cut.
    const std::size_t in = std::min(_s.size(), static_cast<std::size_t>(0.001 * kRate));
    // A 0.14 s sound has about 6174 frames and fades over a sixth of them, 23 ms; the 8 ms minimum
    // only counts below 48 ms. Capping at the size covers very short buffers.
    const std::size_t out =
        std::min(_s.size(), std::max(static_cast<std::size_t>(0.008 * kRate), _s.size() / 6));
    for (std::size_t i = 0; i < in; ++i) {
        _s[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / in));
    }
    for (std::size_t i = 0; i < out; ++i) {
        // Counts back from the last sample, which gets factor 0. For an empty buffer out is 0, so
        // the index never wraps.
        _s[_s.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / out));
    }
}

}  // namespace art::synth
