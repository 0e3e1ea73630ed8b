#include "platform/runtime/HandoffListener.h"

#include "platform/runtime/HandoffMessage.h"
#include "platform/runtime/HandoffSocket.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A peer that sends nothing whole in this time is cut off.
constexpr int kPeerPatienceMs = 5000;
// Connections served at once; more wait in the system's queue.
constexpr int kMaxPeers = 8;

} // namespace

struct HandoffListener::State {
    QString Path;
    Receiver Take;
    int Lock = -1;
    QLocalServer Server;
    int Peers = 0;

    void Serve(QLocalSocket* peer)
    {
        ++Peers;
        QObject::connect(peer, &QObject::destroyed, &Server, [this] { --Peers; });
        QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        if (PeerUserOf(int(peer->socketDescriptor())) != long(::geteuid())) return Drop(peer);
        auto received = std::make_shared<QByteArray>();
        auto done = std::make_shared<bool>(false);
        QTimer::singleShot(kPeerPatienceMs, peer, [peer, done] {
            if (!*done) Drop(peer);
            *done = true;
        });
        auto read = [this, peer, received, done] {
            if (*done) return;
            *received += peer->read(kHandoffMaxMessageBytes + 1 - received->size());
            const HandoffRequest request = ParseHandoffRequest(*received);
            if (request.Status == HandoffRequest::Incomplete && received->size() <= kHandoffMaxMessageBytes) return;
            *done = true;
            // The answer goes out at once, past Qt's buffer: when it cannot be
            // delivered the sender has given up and runs on its own, so the
            // files are not opened here as well.
            const bool answered =
                request.Status == HandoffRequest::Complete
                && ::send(int(peer->socketDescriptor()), &kHandoffAccepted, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1;
            Drop(peer);
            if (answered && Take) Take(request.Paths);
        };
        QObject::connect(peer, &QLocalSocket::readyRead, peer, read);
        if (peer->bytesAvailable() > 0) read();
    }

    static void Drop(QLocalSocket* peer)
    {
        peer->abort();
        peer->deleteLater();
    }
};

HandoffListener::HandoffListener(const QString& socketPath, Receiver receiver) : mState(std::make_unique<State>())
{
    mState->Path = socketPath;
    mState->Take = std::move(receiver);
    mState->Lock = TakeHandoffLock(socketPath);
    if (mState->Lock < 0) return;
    // Whoever made a socket here before has ended: the lock was free.
    QFile::remove(socketPath);
    State* state = mState.get();
    QObject::connect(&mState->Server, &QLocalServer::newConnection, &mState->Server, [state] {
        while (QLocalSocket* peer = state->Server.nextPendingConnection()) {
            if (state->Peers >= kMaxPeers)
                State::Drop(peer);
            else
                state->Serve(peer);
        }
    });
    mState->Server.setMaxPendingConnections(kMaxPeers);
    if (!mState->Server.listen(socketPath)) {
        Stop();
        return;
    }
    // The folder already keeps others out; the socket does too.
    ::chmod(QFile::encodeName(socketPath).constData(), 0600);
}

HandoffListener::~HandoffListener() { Stop(); }

bool HandoffListener::Listening() const { return mState->Server.isListening(); }

void HandoffListener::Stop()
{
    if (mState->Lock < 0) return;
    // Removed while the lock is still held, so no newer program's socket goes.
    mState->Server.close();
    QFile::remove(mState->Path);
    ::close(mState->Lock);
    mState->Lock = -1;
}
