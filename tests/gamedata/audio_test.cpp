/*
 * Checks the generated music and sound files by parsing their bytes directly, without a decoder.
 * WalkMp3 skips an ID3v2 tag at the start and an ID3v1 tag at the end, then steps from frame
 * header to frame header, summing frames into a duration. ReadWav walks the RIFF chunks, requires
 * 16-bit mono PCM, and measures the loudest sample. The tests bound each file's length, rate and
 * peak, and require every track to differ; one test also checks that the MP3 walker rejects
 * damaged copies.
 */
#include "GameDataFolder.h"

#include <QCryptographicHash>
#include <QSet>
#include <QtEndian>
#include <cmath>

namespace {

// A failed walk returns early, leaving seconds at zero and problem naming the first fault.
struct Mp3Summary {
    bool valid = false;
    QString problem;
    int frames = 0;
    int sampleRate = 0;
    double seconds = 0;
};

// Walks the MPEG audio frames of a file from its start to its end: every frame
// header must be valid and the frames must chain exactly to the end (an ID3
// tag at either end is allowed).
Mp3Summary WalkMp3(const QByteArray& data)
{
    // Bit rates in kbit/s, indexed by the high nibble of the third header byte; index 0 and index
    // 15 fail the bitrate <= 0 check.
    static const int kBitratesV1L3[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1};
    // Indexed by the two rate bits; the fourth value is reserved and is rejected.
    static const int kRatesV1[4] = {44100, 48000, 32000, -1};
    Mp3Summary s;
    qsizetype pos = 0, end = data.size();
    if (data.startsWith("ID3") && data.size() > 10) {
        const auto b = reinterpret_cast<const uchar*>(data.constData());
        // The ID3v2 size is synchsafe: 7 bits from each of bytes 6 to 9, after a 10-byte header.
        // For example, bytes 00 00 02 01 give 2*128+1 = 257, so the frames start at 267.
        pos = 10 + ((b[6] & 0x7f) << 21 | (b[7] & 0x7f) << 14 | (b[8] & 0x7f) << 7 | (b[9] & 0x7f));
    }
    // An ID3v1 tag is the last 128 bytes starting with "TAG"; they are excluded from the frame
    // chain.
    if (end >= 128 && data.mid(end - 128, 3) == "TAG") end -= 128;
    while (pos < end) {
        if (end - pos < 4) return s.problem = "truncated header", s;
        const auto h = reinterpret_cast<const uchar*>(data.constData() + pos);
        if (h[0] != 0xff || (h[1] & 0xe0) != 0xe0) return s.problem = QString("no frame sync at %1").arg(pos), s;
        // Version bits 3 mean MPEG-1 and layer bits 1 mean Layer III.
        const int version = (h[1] >> 3) & 3, layer = (h[1] >> 1) & 3;
        if (version != 3 || layer != 1) return s.problem = "not MPEG-1 Layer III", s;
        const int bitrate = kBitratesV1L3[h[2] >> 4], rate = kRatesV1[(h[2] >> 2) & 3], padding = (h[2] >> 1) & 1;
        if (bitrate <= 0 || rate <= 0) return s.problem = "bad bit rate or sample rate", s;
        if (s.sampleRate && rate != s.sampleRate) return s.problem = "sample rate changes", s;
        s.sampleRate = rate;
        // The MPEG-1 Layer III frame length is 144*bitrate/rate plus padding. For example, 128
        // kbit/s at 44100 Hz gives 144*128000/44100 = 417 bytes, or 418 when padded.
        pos += 144 * bitrate * 1000 / rate + padding;
        ++s.frames;
    }
    // The last frame must end exactly at end; overshooting it means the file was cut.
    if (pos != end) return s.problem = "last frame runs past the end", s;
    s.valid = s.frames > 0;
    // Each frame carries 1152 samples, so 1000 frames at 44100 Hz last about 26.1 seconds.
    s.seconds = s.frames * 1152.0 / s.sampleRate;
    return s;
}

struct WavSummary {
    bool valid = false;
    int channels = 0, rate = 0, bits = 0;
    double seconds = 0;
    double peak = 0;
};

WavSummary ReadWav(const QByteArray& data)
{
    WavSummary w;
    if (data.size() < 44 || !data.startsWith("RIFF") || data.mid(8, 4) != "WAVE") return w;
    const auto u = reinterpret_cast<const uchar*>(data.constData());
    // The RIFF size must equal the file size minus its 8-byte header, so cut or extended files
    // fail.
    if (qFromLittleEndian<quint32>(u + 4) != quint32(data.size() - 8)) return w;
    qsizetype pos = 12;
    qsizetype dataStart = -1, dataBytes = 0;
    while (pos + 8 <= data.size()) {
        const QByteArray id = data.mid(pos, 4);
        const quint32 size = qFromLittleEndian<quint32>(u + pos + 4);
        if (id == "fmt " && size >= 16) {
            if (qFromLittleEndian<quint16>(u + pos + 8) != 1) return w; // PCM only
            w.channels = qFromLittleEndian<quint16>(u + pos + 10);
            w.rate = int(qFromLittleEndian<quint32>(u + pos + 12));
            w.bits = qFromLittleEndian<quint16>(u + pos + 22);
        } else if (id == "data") {
            dataStart = pos + 8;
            dataBytes = size;
        }
        // Chunks are padded to an even length, so an odd size skips one extra byte.
        pos += 8 + size + (size & 1);
    }
    if (dataStart < 0 || dataStart + dataBytes > data.size() || w.channels != 1 || w.bits != 16 || w.rate <= 0)
        return w;
    const qsizetype samples = dataBytes / 2;
    for (qsizetype i = 0; i < samples; ++i)
        w.peak = std::max(w.peak, std::abs(qFromLittleEndian<qint16>(u + dataStart + 2 * i)) / 32768.0);
    w.seconds = double(samples) / w.rate;
    w.valid = true;
    return w;
}

const char* const kTracks[] = {"Splash.mp3",  "Abyss.mp3", "Action.mp3", "Cityscape.mp3",
                               "Credits.mp3", "Dunes.mp3", "Momar.mp3",  "Spooky.mp3"};

} // namespace

class GameAudio : public GameDataTest {};

TEST_F(GameAudio, MusicTracksAreShortDistinctMp3Files)
{
    QSet<QByteArray> hashes;
    for (const char* track : kTracks) {
        SCOPED_TRACE(track);
        const QByteArray data = ReadResource(QString("Music/") + track);
        ASSERT_FALSE(data.isEmpty());
        const Mp3Summary mp3 = WalkMp3(data);
        EXPECT_TRUE(mp3.valid) << mp3.problem.toStdString();
        EXPECT_EQ(mp3.sampleRate, 44100);
        EXPECT_GE(mp3.seconds, 3.0);
        EXPECT_LE(mp3.seconds, 20.0);
        hashes.insert(QCryptographicHash::hash(data, QCryptographicHash::Sha256));
    }
    // Equal SHA-256 hashes would collapse in the set, so eight entries mean eight different files.
    EXPECT_EQ(hashes.size(), 8) << "every track is its own music";
    EXPECT_EQ(QDir(ResourcePath("Music")).entryList(QDir::Files).size(), 8);
}

TEST_F(GameAudio, FrameWalkerRejectsDamagedFiles)
{
    const QByteArray good = ReadResource("Music/Splash.mp3");
    ASSERT_TRUE(WalkMp3(good).valid);
    // With 100 bytes removed, the last frame no longer ends at the end of the data.
    EXPECT_FALSE(WalkMp3(good.left(good.size() - 100)).valid); // cut short
    // The prefix moves the first bytes off a frame sync, with no ID3 tag to skip.
    EXPECT_FALSE(WalkMp3(QByteArray("RIFF") + good).valid);    // not at a frame
    QByteArray broken = good;
    broken[0] = 0; // first header damaged
    EXPECT_FALSE(WalkMp3(broken).valid);
}

TEST_F(GameAudio, EveryNumberedSoundIsAnAudibleWav)
{
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        const WavSummary wav = ReadWav(ReadResource(QString("Sounds/%1.wav").arg(n)));
        ASSERT_TRUE(wav.valid);
        EXPECT_GE(wav.seconds, 0.1);
        EXPECT_LE(wav.seconds, 3.0);
        EXPECT_GT(wav.peak, 0.3);
        EXPECT_LT(wav.peak, 1.0) << "no clipping";
    }
    // The story plays no sound 13; its absence is what the game reports.
    EXPECT_FALSE(QFile::exists(ResourcePath("Sounds/13.wav")));
    EXPECT_EQ(QDir(ResourcePath("Sounds")).entryList(QDir::Files).size(), 12);
}
