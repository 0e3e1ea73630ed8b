#include "support/XvfbServer.h"

#include <QDeadlineTimer>

XvfbServer::XvfbServer(int timeoutMs, QSize screen)
{
    // What the server says goes into Error() when it fails; a run that works
    // stays quiet (it tells of every display number it finds taken).
    mServer.setProcessChannelMode(QProcess::SeparateChannels);
    mServer.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                           QStringLiteral("-noreset"), QStringLiteral("-screen"), QStringLiteral("0"),
                                           QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                                           QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    const QDeadlineTimer deadline(timeoutMs);
    if (!mServer.waitForStarted(int(deadline.remainingTime()))) {
        mError = QStringLiteral("Xvfb did not start (tools/install-deps installs it)");
        return;
    }
    // The server writes the display's number and a line end once it listens.
    QByteArray named;
    while (!named.contains('\n')) {
        if (deadline.hasExpired() || mServer.state() != QProcess::Running) break;
        mServer.waitForReadyRead(int(deadline.remainingTime()));
        named += mServer.readAllStandardOutput();
    }
    if (!named.contains('\n')) {
        mError = mServer.state() == QProcess::Running ? QStringLiteral("Xvfb did not name its display in time")
                                                      : QStringLiteral("Xvfb ended before it named its display");
        const QByteArray said = mServer.readAllStandardError().trimmed();
        if (!said.isEmpty()) mError += QStringLiteral(": ") + QString::fromLocal8Bit(said);
        return;
    }
    mDisplay = QLatin1Char(':') + QString::fromLatin1(named.trimmed());
}

XvfbServer::~XvfbServer()
{
    if (mServer.state() == QProcess::NotRunning) return;
    mServer.terminate();
    if (!mServer.waitForFinished(10000)) {
        mServer.kill();
        mServer.waitForFinished(10000);
    }
}
