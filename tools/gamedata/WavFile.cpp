/*
 * Encodes float samples in memory as a mono 16-bit PCM WAV: a 44-byte RIFF header followed by one
 * little-endian signed value per sample.
 */
#include "WavFile.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

void PutU32(QByteArray& out, uint32_t v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void PutU16(QByteArray& out, uint16_t v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

} // namespace

QByteArray EncodeWav(const std::vector<float>& samples, int sampleRate)
{
    const uint16_t channels = 1, bits = 16;
    const uint32_t dataBytes = uint32_t(samples.size()) * channels * (bits / 8);
    QByteArray out;
    out.reserve(int(44 + dataBytes));
    out.append("RIFF", 4);
    // The RIFF size counts everything after its first 8 bytes.
    PutU32(out, 36 + dataBytes);
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    PutU32(out, 16);
    PutU16(out, 1); // PCM
    PutU16(out, channels);
    PutU32(out, uint32_t(sampleRate));
    PutU32(out, uint32_t(sampleRate) * channels * (bits / 8));
    PutU16(out, channels * (bits / 8));
    PutU16(out, bits);
    out.append("data", 4);
    PutU32(out, dataBytes);
    for (float s : samples) {
        const float clipped = std::clamp(s, -1.0f, 1.0f);
        // For example, -0.5 scales to -16383.5 and rounds to -16384, stored via int16 as two's
        // complement.
        PutU16(out, uint16_t(int16_t(std::lround(clipped * 32767.0f))));
    }
    return out;
}
