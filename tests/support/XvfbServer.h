#pragma once
// An Xvfb of our own for the programs that must run on a real X server (the
// end-to-end tests, the start-up benchmark). The server picks a free display
// itself and names it once it accepts connections (-displayfd), so runs
// started together never race for a display, and it does not reset when its
// last client goes (-noreset), so a closed connection cannot pull it away
// from under the next one.
#include <QByteArray>
#include <QProcess>
#include <QSize>
#include <QString>

class XvfbServer {
public:
    // Starts the server with a screen of that size and waits until it has
    // named its display, up to timeoutMs; Error() says what went wrong when
    // it did not.
    explicit XvfbServer(int timeoutMs = 60000, QSize screen = QSize(1280, 1024));
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool Ready() const { return !mDisplay.isEmpty(); }
    // ":<n>", for DISPLAY; empty when the server is not ready.
    QString Display() const { return mDisplay; }
    QString Error() const { return mError; }

private:
    QProcess mServer;
    QString mDisplay;
    QString mError;
};
