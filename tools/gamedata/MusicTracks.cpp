/*
 * Synthesises the music tracks as loops. Each track opens a Loop at its tempo and length in beats,
 * places notes by beat, and Finish normalises the buffer to 0.8 and returns its samples.
 * MusicTracks pairs each file name and description with its generator.
 */
#include "MusicTracks.h"

#include "Synth.h"

using namespace Synth;
using I = Instrument;

namespace {

// A loop of `beats` beats at `bpm`, with notes placed in beats.
class Loop {
public:
    // Seconds per beat is 60 / bpm: at 120 bpm and 16 beats a beat is 0.5 s and the loop 8 s.
    Loop(int rate, double bpm, int beats) : beat_(60.0 / bpm), buffer_(rate, beats * 60.0 / bpm, true) {}
    void Note(I instrument, double atBeat, double beats, double midi, double volume)
    {
        // Each note gets the next seed, starting at 1, so changing the order of Note calls changes
        // the seeds every later note receives.
        PlayNote(buffer_, instrument, atBeat * beat_, beats * beat_, midi, volume, ++seed_);
    }
    void Chord(I instrument, double atBeat, double beats, std::initializer_list<int> notes, double volume)
    {
        for (int n : notes) Note(instrument, atBeat, beats, n, volume);
    }
    std::vector<float> Finish()
    {
        buffer_.Normalise(0.8);
        return buffer_.Samples();
    }

private:
    double beat_;
    Buffer buffer_;
    uint64_t seed_ = 0;
};

// Splash: the title theme, D minor, calm and wide.
std::vector<float> Splash(int rate)
{
    Loop l(rate, 120, 16);
    const std::vector<std::vector<int>> chords = {{62, 65, 69}, {58, 62, 65}, {65, 69, 72}, {60, 64, 67}};
    const int arp[] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int bar = 0; bar < 4; ++bar) {
        const auto& c = chords[size_t(bar)];
        // Every bar is a held chord, two bass notes two octaves below the root, and eight eighth
        // notes an octave up, picking chord tones by arp.
        l.Chord(I::Pad, bar * 4, 3.8, {c[0], c[1], c[2]}, 0.12);
        l.Note(I::Bass, bar * 4, 1.8, c[0] - 24, 0.35);
        l.Note(I::Bass, bar * 4 + 2, 1.8, c[0] - 24, 0.3);
        for (int e = 0; e < 8; ++e) l.Note(I::Bell, bar * 4 + e * 0.5, 0.4, c[size_t(arp[e])] + 12, 0.12);
    }
    return l.Finish();
}

// Abyss: deep and slow, C minor drones with a distant bell.
std::vector<float> Abyss(int rate)
{
    Loop l(rate, 64, 8);
    l.Chord(I::Pad, 0, 3.9, {48, 51, 55}, 0.16);
    l.Chord(I::Pad, 4, 3.9, {44, 48, 51}, 0.16);
    l.Note(I::Bass, 0, 3.9, 36, 0.35);
    l.Note(I::Bass, 4, 3.9, 32, 0.35);
    l.Note(I::Bell, 0, 1, 75, 0.15);
    l.Note(I::Bell, 3, 1, 72, 0.12);
    l.Note(I::Bell, 5.5, 1, 79, 0.12);
    l.Note(I::Theremin, 2, 1.5, 63, 0.08);
    l.Note(I::Theremin, 6, 1.5, 60, 0.08);
    return l.Finish();
}

// Action: a fight at 150 beats a minute, E minor with drums.
std::vector<float> Action(int rate)
{
    Loop l(rate, 150, 16);
    const int roots[] = {40, 36, 38, 35};
    const int riff[] = {64, 67, 69, 71, 71, 69, 67, 64};
    for (int bar = 0; bar < 4; ++bar) {
        for (int b = 0; b < 4; ++b) {
            const double at = bar * 4 + b;
            l.Note(I::Kick, at, 0.2, 0, 0.9);
            // The kick falls on every beat, the snare on beats 2 and 4, the hat on each off-beat.
            if (b % 2 == 1) l.Note(I::Snare, at, 0.2, 0, 0.5);
            l.Note(I::Hat, at + 0.5, 0.1, 0, 0.25);
        }
        for (int e = 0; e < 8; ++e) l.Note(I::Bass, bar * 4 + e * 0.5, 0.4, roots[bar], 0.35);
        for (int e = 0; e < 8; ++e)
            l.Note(I::Lead, bar * 4 + e * 0.5, 0.4, riff[(e + bar * 2) % 8] + (bar == 3 ? 2 : 0), 0.12);
    }
    return l.Finish();
}

// Cityscape: a bright, busy city, F lydian plucks over soft hats.
std::vector<float> Cityscape(int rate)
{
    Loop l(rate, 116, 16);
    const std::vector<std::vector<int>> chords = {
        {65, 69, 72, 76}, {67, 71, 74, 78}, {69, 72, 76, 79}, {67, 71, 74, 78}};
    for (int bar = 0; bar < 4; ++bar) {
        const auto& c = chords[size_t(bar)];
        l.Chord(I::Pad, bar * 4, 3.8, {c[0] - 12, c[2] - 12}, 0.08);
        l.Note(I::Bass, bar * 4, 1.4, c[0] - 24, 0.3);
        l.Note(I::Bass, bar * 4 + 2.5, 1.0, c[0] - 24, 0.25);
        for (int e = 0; e < 8; ++e)
            l.Note(I::Pluck, bar * 4 + e * 0.5, 0.4, c[size_t((e * 3) % 4)] + (e == 7 ? 12 : 0), 0.16);
        for (int b = 0; b < 4; ++b) l.Note(I::Hat, bar * 4 + b + 0.5, 0.1, 0, 0.15);
    }
    return l.Finish();
}

// Credits: the warm end theme, G major with a singing bell melody.
std::vector<float> Credits(int rate)
{
    Loop l(rate, 100, 16);
    const std::vector<std::vector<int>> chords = {{55, 59, 62}, {50, 54, 57}, {52, 55, 59}, {48, 52, 55}};
    for (int bar = 0; bar < 4; ++bar) {
        const auto& c = chords[size_t(bar)];
        l.Chord(I::Pad, bar * 4, 3.8, {c[0], c[1], c[2]}, 0.1);
        l.Note(I::Bass, bar * 4, 3.6, c[0] - 12, 0.3);
    }
    // Each row is start beat, length in beats and MIDI note.
    const double melody[][3] = {{0, 1, 71}, {1, 1, 69},  {2, 2, 67},  {4, 1, 69},  {5, 1, 71},  {6, 2, 71}, {8, 1, 69},
                                {9, 1, 69}, {10, 1, 71}, {11, 1, 74}, {12, 1, 71}, {13, 1, 69}, {14, 2, 67}};
    for (const auto& n : melody) l.Note(I::Bell, n[0], n[1], n[2], 0.2);
    return l.Finish();
}

// Dunes: heat and distance, a drone on A with a winding desert line and hand drums.
std::vector<float> Dunes(int rate)
{
    Loop l(rate, 92, 12);
    l.Chord(I::Pad, 0, 11.8, {45, 52}, 0.14);
    const int line[] = {69, 70, 73, 74, 76, 77, 76, 74, 73, 70, 69, 70};
    for (int b = 0; b < 12; ++b) l.Note(I::Lead, b, 0.9, line[b], 0.09);
    for (int b = 0; b < 12; ++b) {
        // A low stroke on every third beat and a higher one between, with a soft extra stroke half
        // a beat after each odd beat.
        l.Note(I::HandDrum, b, 0.2, b % 3 == 0 ? 45 : 57, b % 3 == 0 ? 0.5 : 0.3);
        if (b % 2 == 1) l.Note(I::HandDrum, b + 0.5, 0.2, 60, 0.2);
    }
    return l.Finish();
}

// Momar: exploring the alien base, B dorian marimba over a soft pad.
std::vector<float> Momar(int rate)
{
    Loop l(rate, 104, 16);
    const std::vector<std::vector<int>> chords = {{59, 62, 66}, {64, 68, 71}, {59, 62, 66}, {57, 61, 64}};
    const int pattern[] = {0, 2, 1, 2, 0, 2, 1, 0};
    for (int bar = 0; bar < 4; ++bar) {
        const auto& c = chords[size_t(bar)];
        l.Chord(I::Pad, bar * 4, 3.8, {c[0] - 12, c[1] - 12, c[2] - 12}, 0.08);
        for (int e = 0; e < 8; ++e) l.Note(I::Marimba, bar * 4 + e * 0.5, 0.4, c[size_t(pattern[e])] + 12, 0.25);
        l.Note(I::Bass, bar * 4, 1.8, c[0] - 24, 0.3);
    }
    return l.Finish();
}

// Spooky: unease, a whole-tone cluster and a wavering theremin over a heartbeat.
std::vector<float> Spooky(int rate)
{
    Loop l(rate, 70, 8);
    l.Chord(I::Pad, 0, 7.9, {48, 54, 58}, 0.1);
    const double line[][3] = {{0, 1.5, 72}, {1.5, 0.5, 70}, {2, 2, 66}, {4, 1.5, 68}, {5.5, 0.5, 64}, {6, 2, 62}};
    for (const auto& n : line) l.Note(I::Theremin, n[0], n[1], n[2], 0.18);
    for (int b = 0; b < 8; ++b) {
        // Two low hits a quarter beat apart on every beat make the heartbeat.
        l.Note(I::HandDrum, b, 0.2, 33, 0.4);
        l.Note(I::HandDrum, b + 0.25, 0.2, 33, 0.25);
    }
    l.Note(I::Bell, 3, 1, 78, 0.08);
    l.Note(I::Bell, 7, 1, 72, 0.08);
    return l.Finish();
}

} // namespace

const std::vector<MusicTrack>& MusicTracks()
{
    // The name is the file written; the middle string describes the mood of the track.
    static const std::vector<MusicTrack> tracks = {
        {QStringLiteral("Splash.mp3"), "title theme", Splash},
        {QStringLiteral("Abyss.mp3"), "deep and slow", Abyss},
        {QStringLiteral("Action.mp3"), "fight", Action},
        {QStringLiteral("Cityscape.mp3"), "the city", Cityscape},
        {QStringLiteral("Credits.mp3"), "end theme", Credits},
        {QStringLiteral("Dunes.mp3"), "the desert", Dunes},
        {QStringLiteral("Momar.mp3"), "the alien base", Momar},
        {QStringLiteral("Spooky.mp3"), "unease", Spooky},
    };
    return tracks;
}
