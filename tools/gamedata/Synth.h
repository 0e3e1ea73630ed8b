#pragma once

#include "DrawKit.h"

#include <cmath>
#include <vector>

// Tiny synthesis kit for the game's sounds and music: oscillators that keep
// their phase, envelopes, one-pole filters and a few instrument voices.
namespace Synth {

inline constexpr double kTwoPi = 6.283185307179586;

inline double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Attack, then exponential decay with the given time constant.
inline double Pluck(double t, double attack, double decay)
{
    if (t < 0) return 0;
    return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

// Attack, hold at full level until `length`, then release.
inline double Sustain(double t, double attack, double length, double release)
{
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    if (t < length) return 1;
    return std::exp(-(t - length) / release);
}

class Oscillator {
public:
    // Each call advances the phase by one sample at the given frequency.
    double Sine(double hz, int rate) { return std::sin(kTwoPi * Step(hz, rate)); }
    double Saw(double hz, int rate) { return 2.0 * Step(hz, rate) - 1.0; }
    double Square(double hz, int rate, double duty = 0.5) { return Step(hz, rate) < duty ? 1.0 : -1.0; }
    double Triangle(double hz, int rate)
    {
        const double ph = Step(hz, rate);
        return ph < 0.5 ? 4 * ph - 1 : 3 - 4 * ph;
    }

private:
    double Step(double hz, int rate)
    {
        const double now = phase_;
        phase_ += hz / rate;
        phase_ -= std::floor(phase_);
        return now;
    }
    double phase_ = 0;
};

class LowPass {
public:
    LowPass(double cutoffHz, int rate) { SetCutoff(cutoffHz, rate); }
    void SetCutoff(double cutoffHz, int rate) { a_ = 1.0 - std::exp(-kTwoPi * cutoffHz / rate); }
    double operator()(double x) { return y_ += a_ * (x - y_); }

private:
    double a_ = 1;
    double y_ = 0;
};

class HighPass {
public:
    HighPass(double cutoffHz, int rate) : low_(cutoffHz, rate) {}
    double operator()(double x) { return x - low_(x); }

private:
    LowPass low_;
};

// White noise in -1..1 from the generator's deterministic random numbers.
class Noise {
public:
    explicit Noise(uint64_t seed) : rng_(seed) {}
    double operator()() { return rng_.Range(-1.0, 1.0); }
    double Unit() { return rng_.Unit(); }

private:
    DrawKit::Random rng_;
};

// A mono sample buffer. With `loop` set, writes beyond the end wrap to the
// start, so a note's tail carries over into the next round of a looping track.
class Buffer {
public:
    Buffer(int rate, double seconds, bool loop = false)
        : rate_(rate), loop_(loop), samples_(size_t(std::lround(seconds * rate)), 0.0f)
    {
    }
    int Rate() const { return rate_; }
    size_t Size() const { return samples_.size(); }
    double Seconds() const { return double(samples_.size()) / rate_; }
    void Add(size_t index, double value);
    // Scales the whole buffer so its loudest sample reaches `peak`.
    void Normalise(double peak);
    // Short fades at both ends, for one-shot sounds.
    void FadeEdges(double seconds);
    const std::vector<float>& Samples() const { return samples_; }

private:
    int rate_;
    bool loop_;
    std::vector<float> samples_;
};

enum class Instrument { Pad, Bass, Pluck, Bell, Lead, Theremin, Marimba, Kick, Snare, Hat, HandDrum };

// Renders one note of an instrument into the buffer, starting at `start`
// seconds and lasting `length` seconds (drums ignore the pitch).
void PlayNote(Buffer& out, Instrument instrument, double start, double length, double midiNote, double volume,
              uint64_t seed);

} // namespace Synth
