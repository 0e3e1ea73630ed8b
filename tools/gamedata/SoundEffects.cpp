/*
 * Renders the twelve numbered one-shot effects with the Synth kit. Each render function fills a
 * fixed-length mono Buffer at the given rate, sample by sample, with oscillators, filtered noise,
 * envelopes and PlayNote voices, then passes it to Finish. SoundEffects pairs each function with
 * its number and label, and nothing is rendered until a caller invokes an entry's render pointer.
 * Noise seeds are fixed, so every effect comes out the same on each run.
 */
#include "SoundEffects.h"

#include "Synth.h"

using namespace Synth;

namespace {

// Normalising sets the loudest sample to peak. The fades then remove clicks at both ends: 4 ms is
// 88 samples at 22050 Hz.
std::vector<float> Finish(Buffer& b, double peak = 0.85)
{
    b.Normalise(peak);
    b.FadeEdges(0.004);
    return b.Samples();
}

// 1: a door sliding open as the player walks through.
std::vector<float> Passage(int rate)
{
    Buffer b(rate, 0.7);
    Noise n(1);
    LowPass lp(400, rate);
    Oscillator hum;
    for (size_t i = 0; i < b.Size(); ++i) {
        const double t = double(i) / rate;
        // The cutoff follows half a sine over the 0.7 s. It is 300 Hz at the ends and 2500 Hz at t
        // = 0.35 s.
        lp.SetCutoff(300 + 2200 * std::sin(3.1416 * t / 0.7), rate);
        b.Add(i, (lp(n()) + 0.15 * hum.Sine(110 + 60 * t, rate)) * Sustain(t, 0.08, 0.45, 0.08));
    }
    return Finish(b);
}

// 2: a console key's two-tone chirp.
std::vector<float> Beep(int rate)
{
    Buffer b(rate, 0.18);
    Oscillator o;
    for (size_t i = 0; i < b.Size(); ++i) {
        const double t = double(i) / rate;
        // The single oscillator keeps its phase across the switch at 0.07 s, so the step from 1320
        // to 1760 Hz does not click.
        b.Add(i, o.Sine(t < 0.07 ? 1320 : 1760, rate) * Sustain(t, 0.003, 0.14, 0.015));
    }
    return Finish(b, 0.6);
}

// 3: a clank on a metal engine part.
std::vector<float> Clank(int rate)
{
    Buffer b(rate, 0.45);
    // There is one oscillator per partial, because each Sine call advances that oscillator's
    // phase. The partials are not whole multiples of 523 Hz.
    Oscillator o1, o2, o3, o4;
    Noise n(3);
    for (size_t i = 0; i < b.Size(); ++i) {
        const double t = double(i) / rate;
        const double ring = o1.Sine(523, rate) + 0.8 * o2.Sine(1187, rate) + 0.6 * o3.Sine(1711, rate)
                            + 0.4 * o4.Sine(2633, rate);
        b.Add(i, ring * Pluck(t, 0.001, 0.09) + n() * Pluck(t, 0.0005, 0.01));
    }
    return Finish(b);
}

// 4: death: a falling groan and a heavy thud.
std::vector<float> Death(int rate)
{
    Buffer b(rate, 1.4);
    Oscillator groan, thud;
    LowPass lp(700, rate);
    Noise n(4);
    for (size_t i = 0; i < b.Size(); ++i) {
        const double t = double(i) / rate;
        // The pitch quarters every 1.1 s: 220 Hz at the start, 55 Hz at 1.1 s, and about 38 Hz at
        // the end.
        const double hz = 220 * std::pow(0.25, t / 1.1);
        double v = lp(groan.Saw(hz, rate)) * Sustain(t, 0.05, 0.9, 0.25);
        const double th = t - 0.95;
        // The guard leaves the thud oscillator and noise untouched until 0.95 s, so the thud
        // starts at phase 0. Its pitch then drops from 115 Hz toward 55 Hz.
        if (th >= 0) v += (thud.Sine(55 + 60 * std::exp(-th * 20), rate) + 0.3 * n()) * Pluck(th, 0.002, 0.12) * 1.4;
        b.Add(i, v);
    }
    return Finish(b);
}

// 5: the repaired engine roars into life, with a chime.
std::vector<float> EngineStart(int rate)
{
    Buffer b(rate, 1.8);
    Oscillator motor, wobble;
    LowPass lp(600, rate);
    for (size_t i = 0; i < b.Size(); ++i) {
        const double t = double(i) / rate;
        // The pitch climbs from 38 to 88 Hz over the first second, then holds. The tremolo swings
        // between 0.2 and 1.0 at a rate rising from 9 to about 34 Hz.
        const double hz = 38 + 50 * std::min(1.0, t / 1.0);
        const double am = 0.6 + 0.4 * wobble.Sine(9 + 14 * t, rate);
        b.Add(i, lp(motor.Saw(hz, rate)) * am * Sustain(t, 0.15, 1.5, 0.2));
    }
    // Each bell rings for 0.3 + 1.8 s, so the tails run past the 1.8 s buffer end and Add drops
    // them.
    PlayNote(b, Instrument::Bell, 1.1, 0.3, 84, 0.35, 5);
    PlayNote(b, Instrument::Bell, 1.25, 0.3, 88, 0.35, 6);
    return Finish(b);
}

// 6: the engine chokes and dies again.
std::vector<float> EngineStall(int rate)
{
    Buffer b(rate, 1.0);
    Oscillator motor;
    Noise n(6);
    LowPass lp(500, rate);
    for (size_t i = 0; i < b.Size(); ++i) {
        const double t = double(i) / rate;
        // The level is full for the first 0.07 s of every 0.16 s and 0.15 otherwise.
        const double cough = std::fmod(t, 0.16) < 0.07 ? 1.0 : 0.15;
        b.Add(i, lp(motor.Saw(70 - 40 * t, rate) + 0.4 * n()) * cough * Sustain(t, 0.01, 0.8, 0.1));
    }
    return Finish(b);
}

// 7: water pouring into the mug, bubbling as it fills.
std::vector<float> WaterFill(int rate)
{
    Buffer b(rate, 1.3);
    Noise n(7);
    LowPass lp(1500, rate);
    for (size_t i = 0; i < b.Size(); ++i) {
        const double t = double(i) / rate;
        b.Add(i, 0.35 * lp(n()) * Sustain(t, 0.05, 1.1, 0.1));
    }
    // Drops come from a separate generator, so their timing does not depend on how many values the
    // hiss consumed.
    Noise picks(70);
    for (int k = 0; k < 26; ++k) {
        const double start = 0.05 + picks.Unit() * 1.1;
        // For example, a drop at 0.5 s gets 62 + 7 = 69, plus six times its second draw.
        const double pitch = 62 + start * 14 + picks.Unit() * 6; // rises as the mug fills
        PlayNote(b, Instrument::Marimba, start, 0.02, pitch, 0.25, 700 + uint64_t(k));
    }
    return Finish(b);
}

// 8: two dull knocks of a hammer.
std::vector<float> Knock(int rate)
{
    Buffer b(rate, 0.7);
    PlayNote(b, Instrument::HandDrum, 0.0, 0.1, 38, 1.0, 8);
    PlayNote(b, Instrument::HandDrum, 0.28, 0.1, 36, 0.9, 9);
    return Finish(b);
}

// 9: a gunshot.
std::vector<float> Gunshot(int rate)
{
    Buffer b(rate, 0.8);
    Noise n(9);
    LowPass lp(3000, rate);
    Oscillator boom;
    for (size_t i = 0; i < b.Size(); ++i) {
        const double t = double(i) / rate;
        // The cutoff falls from 5600 Hz toward 600 Hz with a 40 ms time constant, while the boom
        // falls from 140 Hz toward 60 Hz.
        lp.SetCutoff(600 + 5000 * std::exp(-t * 25), rate);
        b.Add(i, lp(n()) * Pluck(t, 0.0008, 0.09)
                     + 0.9 * boom.Sine(60 + 80 * std::exp(-t * 30), rate) * Pluck(t, 0.001, 0.08));
    }
    return Finish(b, 0.95);
}

// 10: acid hissing through metal.
std::vector<float> Sizzle(int rate)
{
    Buffer b(rate, 1.4);
    Noise n(10);
    HighPass hp(2500, rate);
    for (size_t i = 0; i < b.Size(); ++i) {
        const double t = double(i) / rate;
        // Unit and n() share one generator, so each sample takes two draws. Samples whose Unit
        // falls under 0.01 are tripled.
        const double crackle = n.Unit() < 0.01 ? 3.0 : 1.0;
        b.Add(i, hp(n()) * crackle * Sustain(t, 0.05, 1.0, 0.25));
    }
    return Finish(b, 0.7);
}

// 11: the shimmer of a teleporter.
std::vector<float> Teleport(int rate)
{
    Buffer b(rate, 1.3);
    Oscillator sweep, shimmer;
    for (size_t i = 0; i < b.Size(); ++i) {
        const double t = double(i) / rate;
        // The pitch rises tenfold every 1.2 s, from 200 Hz to 2000 Hz at 1.2 s. The second voice
        // sits 1.5 times higher.
        const double hz = 200 * std::pow(10.0, t / 1.2);
        const double v = sweep.Sine(hz * (1 + 0.02 * std::sin(kTwoPi * 12 * t)), rate)
                         + 0.4 * shimmer.Sine(hz * 1.5, rate);
        b.Add(i, v * Sustain(t, 0.1, 1.0, 0.12));
    }
    return Finish(b, 0.7);
}

// 12: the vortex gate rumbling open.
std::vector<float> VortexGate(int rate)
{
    Buffer b(rate, 1.6);
    Noise n(12);
    LowPass lp(200, rate);
    Oscillator hum, hum2;
    for (size_t i = 0; i < b.Size(); ++i) {
        const double t = double(i) / rate;
        // The cutoff opens from 150 Hz to 1050 Hz at the midpoint, then closes again.
        lp.SetCutoff(150 + 900 * std::sin(3.1416 * t / 1.6), rate);
        const double v = lp(n()) + 0.4 * hum.Sine(58, rate) + 0.25 * hum2.Sine(87.3, rate);
        b.Add(i, v * Sustain(t, 0.3, 1.2, 0.2));
    }
    return Finish(b);
}

} // namespace

const std::vector<SoundEffect>& SoundEffects()
{
    // This is a function-local static, built once on the first call.
    static const std::vector<SoundEffect> effects = {
        {1, "passage door", Passage},
        {2, "console key", Beep},
        {3, "engine part", Clank},
        {4, "death", Death},
        {5, "engine repaired", EngineStart},
        {6, "engine breaks", EngineStall},
        {7, "water filling", WaterFill},
        {8, "hammer knocks", Knock},
        {9, "gunshot", Gunshot},
        {10, "acid hiss", Sizzle},
        {11, "teleporter", Teleport},
        {12, "vortex gate", VortexGate},
    };
    return effects;
}
