/*
 * Writes the WAV bytes to a temporary file beside the MP3, which QTemporaryFile removes when it
 * goes out of scope, then runs lame on it for mono at 96 kbit/s. Starting is given 30 seconds and
 * encoding 120.
 */
#include "Mp3Encoder.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <stdexcept>

void EncodeMp3(const QString& lameProgram, const QByteArray& wav, const QString& mp3Path)
{
    QTemporaryFile input(QFileInfo(mp3Path).absolutePath() + "/encode-XXXXXX.wav");
    if (!input.open() || input.write(wav) != wav.size() || !input.flush())
        throw std::runtime_error("cannot write the temporary WAV for " + mp3Path.toStdString());
    input.close();

    QProcess lame;
    // Errors and output share one channel, so readAll puts lame's messages in the exception.
    lame.setProcessChannelMode(QProcess::MergedChannels);
    lame.start(lameProgram, {"--quiet", "--noreplaygain", "-m", "m", "-b", "96", input.fileName(), mp3Path});
    if (!lame.waitForStarted(30000))
        throw std::runtime_error("cannot start the MP3 encoder " + lameProgram.toStdString());
    if (!lame.waitForFinished(120000) || lame.exitStatus() != QProcess::NormalExit || lame.exitCode() != 0)
        throw std::runtime_error("the MP3 encoder failed for " + mp3Path.toStdString() + ": "
                                 + lame.readAll().toStdString());
}
