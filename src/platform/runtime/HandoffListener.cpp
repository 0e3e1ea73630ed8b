#include "platform/runtime/HandoffListener.h"

#include "platform/runtime/HandoffMessage.h"
#include "platform/runtime/HandoffSocket.h"
#include "platform/runtime/MonotonicClock.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <algorithm>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A peer that sends nothing whole in this time is cut off. A real sender
// writes its whole message at once, and tries again for longer than this
// when it finds every place taken.
constexpr int kPeerPatienceMs = 2000;

double NowMs() { return System::Microseconds() / 1000; }

} // namespace

struct HandoffListener::State {
    QString Path;
    Receiver Take;
    Admission Admit;
    int Lock = -1;
    struct Peer {
        QLocalSocket* Socket;
        double Since;
    };
    // Before the server, whose peers go with it.
    std::vector<Peer> Peers;
    QLocalServer Server;

    void Arrive(QLocalSocket* peer)
    {
        // Every place taken: peers that have had their time give theirs up,
        // whether or not their timer has had its turn yet.
        const double now = NowMs();
        if (Peers.size() >= kHandoffMaxPeers) {
            std::vector<QLocalSocket*> expired;
            for (const Peer& p : Peers)
                if (now - p.Since >= kPeerPatienceMs) expired.push_back(p.Socket);
            for (QLocalSocket* socket : expired) Drop(socket);
        }
        // Still full: this one goes, and its sender tries again.
        if (Peers.size() >= kHandoffMaxPeers) return Drop(peer);
        Serve(peer, now);
    }

    void Serve(QLocalSocket* peer, double now)
    {
        Peers.push_back({peer, now});
        QObject::connect(peer, &QObject::destroyed, &Server, [this, peer] { Forget(peer); });
        QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        if (PeerUserOf(int(peer->socketDescriptor())) != long(::geteuid())) return Drop(peer);
        auto received = std::make_shared<QByteArray>();
        auto done = std::make_shared<bool>(false);
        QTimer::singleShot(kPeerPatienceMs, peer, [this, peer, done] {
            if (!*done) Drop(peer);
            *done = true;
        });
        auto read = [this, peer, received, done] {
            if (*done) return;
            *received += peer->read(kHandoffMaxMessageBytes + 1 - received->size());
            const HandoffRequest request = ParseHandoffRequest(*received);
            if (request.Status == HandoffRequest::Incomplete && received->size() <= kHandoffMaxMessageBytes) return;
            *done = true;
            if (request.Status != HandoffRequest::Complete) return Drop(peer);
            const bool admitted = !Admit || Admit(request.Paths.size());
            // The answer goes out at once, past Qt's buffer: when it cannot be
            // delivered the sender has given up and runs on its own, so the
            // files are not opened here as well.
            const char answer = admitted ? kHandoffAccepted : kHandoffRefused;
            const bool answered = ::send(int(peer->socketDescriptor()), &answer, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1;
            Drop(peer);
            if (admitted && answered && Take) Take(request.Paths);
        };
        QObject::connect(peer, &QLocalSocket::readyRead, peer, read);
        if (peer->bytesAvailable() > 0) read();
    }

    void Forget(QLocalSocket* peer)
    {
        std::erase_if(Peers, [peer](const Peer& p) { return p.Socket == peer; });
    }

    // Its place is free at once; the object goes with the next turn of the loop.
    void Drop(QLocalSocket* peer)
    {
        Forget(peer);
        peer->abort();
        peer->deleteLater();
    }

    void Listen(int lock)
    {
        Lock = lock;
        if (Lock < 0) return;
        // Whoever made a socket here before has ended: the lock was free.
        QFile::remove(Path);
        QObject::connect(&Server, &QLocalServer::newConnection, &Server, [this] {
            while (QLocalSocket* peer = Server.nextPendingConnection()) Arrive(peer);
        });
        Server.setMaxPendingConnections(kHandoffMaxPeers);
        if (!Server.listen(Path)) return;
        // The folder already keeps others out; the socket does too.
        ::chmod(QFile::encodeName(Path).constData(), 0600);
    }
};

HandoffListener::HandoffListener(const QString& socketPath, Receiver receiver, Admission admit)
    : HandoffListener(socketPath, TakeHandoffLock(socketPath), std::move(receiver), std::move(admit))
{
}

HandoffListener::HandoffListener(const QString& socketPath, int lock, Receiver receiver, Admission admit)
    : mState(std::make_unique<State>())
{
    mState->Path = socketPath;
    mState->Take = std::move(receiver);
    mState->Admit = std::move(admit);
    mState->Listen(lock);
    if (!Listening()) Stop();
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
