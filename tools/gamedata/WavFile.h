#pragma once

#include <QByteArray>
#include <vector>

// A RIFF/WAVE file with 16-bit PCM, one channel. Samples are in -1..1; anything
// beyond is clipped.
QByteArray EncodeWav(const std::vector<float>& samples, int sampleRate);
