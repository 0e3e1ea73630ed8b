/*
 * Implements the buffer operations and the note renderer of the Synth kit. PlayNote builds fresh
 * oscillators, filters and a seeded noise source for every note, so each note starts at phase 0
 * and repeats exactly for the same seed. It renders the note plus its instrument's ringing tail
 * and mixes it in through Buffer::Add, which drops or wraps writes past the end.
 */
#include "Synth.h"

#include <algorithm>

namespace Synth {

void Buffer::Add(size_t index, double value)
{
    // An empty looping buffer also drops writes, since the modulo would otherwise divide by zero.
    if (index >= samples_.size()) {
        if (!loop_ || samples_.empty()) return;
        index %= samples_.size();
    }
    samples_[index] += float(value);
}

void Buffer::Normalise(double peak)
{
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::abs(s));
    // A silent buffer is left unchanged. Otherwise the gain may exceed 1, raising quiet sounds.
    if (loudest <= 0) return;
    const float gain = float(peak / loudest);
    for (float& s : samples_) s *= gain;
}

void Buffer::FadeEdges(double seconds)
{
    // The length is capped at half the buffer so the two ramps never overlap. The first and last
    // samples get gain 0.
    const size_t n = std::min(samples_.size() / 2, size_t(seconds * rate_));
    for (size_t i = 0; i < n; ++i) {
        const float g = float(i) / float(n);
        samples_[i] *= g;
        samples_[samples_.size() - 1 - i] *= g;
    }
}

void PlayNote(Buffer& out, Instrument instrument, double start, double length, double midiNote, double volume,
              uint64_t seed)
{
    const int rate = out.Rate();
    const double hz = MidiToHz(midiNote);
    Oscillator a, b, c;
    Noise noise(seed);
    LowPass lp(1800, rate);
    // The start rounds to the nearest sample: 1.1 s at 22050 Hz begins at sample 24255.
    const size_t first = size_t(std::lround(start * rate));
    double tail = 0; // how long the voice rings after `length`
    switch (instrument) {
    case Instrument::Pad: tail = 0.8; break;
    case Instrument::Bass: tail = 0.12; break;
    case Instrument::Pluck: tail = 0.6; break;
    case Instrument::Bell: tail = 1.8; break;
    case Instrument::Lead: tail = 0.15; break;
    case Instrument::Theremin: tail = 0.4; break;
    case Instrument::Marimba: tail = 0.5; break;
    case Instrument::Kick:
    case Instrument::Snare:
    case Instrument::Hat:
    case Instrument::HandDrum: tail = 0.4; break;
    }
    // The span is truncated: a 0.3 s bell renders 2.1 s, which is 46305 samples at 22050 Hz.
    // Pluck-shaped voices decay on their own, so for them length only lengthens the rendered span.
    const size_t count = size_t((length + tail) * rate);
    // Other voices keep the 1800 Hz cutoff. Only Pad, Bass, Pluck and Lead use lp, and only Hat
    // uses hp.
    if (instrument == Instrument::Pad) lp.SetCutoff(900, rate);
    if (instrument == Instrument::Bass) lp.SetCutoff(500, rate);
    if (instrument == Instrument::Lead) lp.SetCutoff(2600, rate);
    HighPass hp(5000, rate);
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        double v = 0;
        switch (instrument) {
        case Instrument::Pad:
            v = lp(0.5 * a.Saw(hz * 0.997, rate) + 0.5 * b.Saw(hz * 1.003, rate)) * Sustain(t, 0.25, length, 0.35);
            break;
        case Instrument::Bass:
            v = lp(a.Saw(hz, rate) + 0.6 * b.Sine(hz * 0.5, rate)) * Sustain(t, 0.005, length, 0.05);
            break;
        case Instrument::Pluck: v = lp(a.Triangle(hz, rate) + 0.3 * b.Saw(hz * 2, rate)) * Pluck(t, 0.003, 0.22); break;
        case Instrument::Bell:
            v = (a.Sine(hz, rate) + 0.5 * b.Sine(hz * 2.76, rate) * std::exp(-t * 3)
                 + 0.25 * c.Sine(hz * 5.4, rate) * std::exp(-t * 6))
                * Pluck(t, 0.002, 0.7);
            break;
        case Instrument::Lead:
            v = lp(a.Square(hz * (1 + 0.004 * std::sin(kTwoPi * 5.5 * t)), rate, 0.3)) * Sustain(t, 0.01, length, 0.06);
            break;
        case Instrument::Theremin:
            v = a.Sine(hz * (1 + 0.012 * std::sin(kTwoPi * 6 * t)), rate) * Sustain(t, 0.12, length, 0.18);
            break;
        case Instrument::Marimba:
            v = (a.Sine(hz, rate) + 0.35 * b.Sine(hz * 4, rate) * std::exp(-t * 30)) * Pluck(t, 0.002, 0.16);
            break;
        case Instrument::Kick: v = a.Sine(45 + 110 * std::exp(-t * 30), rate) * Pluck(t, 0.002, 0.12); break;
        case Instrument::Snare: v = (0.7 * noise() + 0.4 * a.Sine(190, rate)) * Pluck(t, 0.001, 0.07); break;
        case Instrument::Hat: v = hp(noise()) * Pluck(t, 0.001, 0.025); break;
        case Instrument::HandDrum:
            // The pitch starts 1.5 times hz and settles to hz with a 25 ms time constant.
            v = (a.Sine(hz * (1 + 0.5 * std::exp(-t * 40)), rate) + 0.2 * noise() * std::exp(-t * 60))
                * Pluck(t, 0.002, 0.1);
            break;
        }
        // Values are mixed in rather than overwritten, so overlapping notes add up.
        out.Add(first + i, v * volume);
    }
}

} // namespace Synth
