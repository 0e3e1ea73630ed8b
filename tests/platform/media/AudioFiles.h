#pragma once
// Small audio files written by the tests themselves: silent MP3 frames and a
// WAV tone of a chosen length.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <cmath>

namespace AudioFiles {

// MPEG-1 layer III frames at 128 kbit/s, 44.1 kHz: 417 bytes each, 1152
// samples (26 ms). Zero side information decodes as silence.
inline void WriteSilentMp3(const QString& path, int frames)
{
    QByteArray frame(417, '\0');
    frame[0] = char(0xFF);
    frame[1] = char(0xFB);
    frame[2] = char(0x90);
    frame[3] = char(0x64);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    for (int i = 0; i < frames; ++i) file.write(frame);
}

// A 16-bit mono PCM WAV file holding a quiet 440 Hz tone.
inline void WriteToneWav(const QString& path, int milliseconds, int rate = 22050)
{
    const quint32 samples = static_cast<quint32>(rate) * static_cast<quint32>(milliseconds) / 1000;
    QByteArray data;
    for (quint32 i = 0; i < samples; ++i) {
        const qint16 value = static_cast<qint16>(2000 * std::sin(2 * M_PI * 440.0 * i / rate));
        data.append(reinterpret_cast<const char*>(&value), 2);
    }
    auto le32 = [](quint32 v) {
        v = qToLittleEndian(v);
        return QByteArray(reinterpret_cast<const char*>(&v), 4);
    };
    auto le16 = [](quint16 v) {
        v = qToLittleEndian(v);
        return QByteArray(reinterpret_cast<const char*>(&v), 2);
    };
    QByteArray wav = "RIFF" + le32(36 + static_cast<quint32>(data.size())) + "WAVE";
    wav += "fmt " + le32(16) + le16(1) + le16(1) + le32(static_cast<quint32>(rate))
           + le32(static_cast<quint32>(rate) * 2) + le16(2) + le16(16);
    wav += "data" + le32(static_cast<quint32>(data.size())) + data;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(wav);
}

inline void WriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
}

} // namespace AudioFiles
