#include "platform/runtime/HandoffListener.h"

#include "platform/files/FolderSocket.h"
#include "platform/files/LocalNames.h"
#include "platform/runtime/HandoffMessage.h"
#include "platform/runtime/MonotonicClock.h"

#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// A peer that sends nothing whole in this time is cut off. A real sender
// writes its whole message at once, and tries again for longer than this
// when it finds every place taken.
constexpr int kPeerPatienceMs = 2000;

// Connections the system queues before they are taken, as many as Qt's own
// local server lets wait.
constexpr int kQueuedConnections = 50;

double NowMs() { return System::Microseconds() / 1000; }

} // namespace

struct HandoffListener::State {
    HandoffPlace Place;
    Receiver Take;
    Admission Admit;
    int Lock = -1;
    // The listening socket and the socket file made for it.
    int Listening = -1;
    FileIdentity Made;
    struct Peer {
        QLocalSocket* Socket;
        double Since;
    };
    // Before the peers' home, whose children they are.
    std::vector<Peer> Peers;
    QObject Home;
    std::unique_ptr<QSocketNotifier> Arrivals;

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
        QObject::connect(peer, &QObject::destroyed, &Home, [this, peer] { Forget(peer); });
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

    // Takes every connection waiting, each as a peer of its own.
    void TakeArrivals()
    {
        int fd;
        while ((fd = ::accept4(Listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0) {
            auto* peer = new QLocalSocket(&Home);
            if (!peer->setSocketDescriptor(fd)) {
                ::close(fd);
                delete peer;
                continue;
            }
            Arrive(peer);
        }
    }

    // Everything happens inside the held folder: the old socket is removed
    // and the new one made there by name, whatever the path to the folder
    // leads to meanwhile. The new socket is the user's alone from the start,
    // and no mode is changed afterwards.
    void Listen(int lock)
    {
        Lock = lock;
        if (Lock < 0) return;
        const QByteArray name = LocalNames::ToBytes(Place.Name);
        // Whoever made a socket here before has ended: the lock was free.
        ::unlinkat(Place.Folder->Descriptor(), name.constData(), 0);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) return;
        if (FolderSocket::Bind(fd, *Place.Folder, name) != 0) {
            ::close(fd);
            return;
        }
        Made = Place.Folder->IdentityOf(Place.Name);
        if (::listen(fd, kQueuedConnections) != 0) {
            ::close(fd);
            Place.Folder->RemoveIfStill(Place.Name, Made);
            return;
        }
        Listening = fd;
        Arrivals = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(Arrivals.get(), &QSocketNotifier::activated, &Home, [this] { TakeArrivals(); });
    }
};

HandoffListener::HandoffListener(const HandoffPlace& place, Receiver receiver, Admission admit)
    : HandoffListener(place, TakeHandoffLock(place), std::move(receiver), std::move(admit))
{
}

HandoffListener::HandoffListener(const HandoffPlace& place, int lock, Receiver receiver, Admission admit)
    : mState(std::make_unique<State>())
{
    mState->Place = place;
    mState->Take = std::move(receiver);
    mState->Admit = std::move(admit);
    mState->Listen(lock);
    if (!Listening()) Stop();
}

HandoffListener::~HandoffListener() { Stop(); }

bool HandoffListener::Listening() const { return mState->Listening >= 0; }

void HandoffListener::Stop()
{
    if (mState->Lock < 0) return;
    // Removed while the lock is still held, so no newer program's socket goes.
    mState->Arrivals.reset();
    if (mState->Listening >= 0) {
        ::close(mState->Listening);
        mState->Listening = -1;
        mState->Place.Folder->RemoveIfStill(mState->Place.Name, mState->Made);
    }
    ::close(mState->Lock);
    mState->Lock = -1;
}
