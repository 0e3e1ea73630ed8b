#pragma once

#include <QByteArray>
#include <QString>

// Encodes a WAV file's bytes to an MP3 file with the `lame` encoder: constant
// bit rate, mono, no tags, so the same input always gives the same bytes.
// Throws std::runtime_error when the encoder fails.
void EncodeMp3(const QString& lameProgram, const QByteArray& wav, const QString& mp3Path);
