#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The few building blocks the game's sounds are made of: tones with glides, struck bells, filtered
// noise bursts, all shaped by smooth attack/decay envelopes so nothing starts or stops with a click.
namespace art::synth {

constexpr double kRate = 44100.0;

// Deterministic white noise in -1..1 (xorshift), so every run makes the same sounds.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : _state(seed ? seed : 1u) {}
    float Next();

  private:
    std::uint32_t _state;
};

class Buffer {
  public:
    explicit Buffer(double seconds);
    // The frames of a buffer that long.
    static std::size_t FramesFor(double seconds);
    std::vector<float>& samples() { return _s; }
    std::size_t Frames() const { return _s.size(); }

    // A sine (plus optional 2nd/3rd harmonics) gliding exponentially from freq to freqEnd.
    void Tone(double start, double freq, double freqEnd, double amp, double attack, double decay,
              double harmonic2 = 0, double harmonic3 = 0);
    // A struck bell: inharmonic partials, the higher ones dying sooner.
    void Bell(double start, double freq, double amp, double decay);
    // Band-passed noise whose centre sweeps from centre to centreEnd.
    void NoiseBurst(double start, double amp, double centre, double centreEnd, double q, double attack,
                    double decay, std::uint32_t seed);

    // Scales the loudest sample to `peak`, then fades the start (1 ms) and the tail (the last sixth)
    // to silence.
    void Finish(double peak);

  private:
    std::vector<float> _s;
};

// Attack (smooth rise) then exponential decay, t in seconds from the note's start.
double Envelope(double t, double attack, double decay);

}  // namespace art::synth
