/*
 * Implements the local HTTPS test server, its request and reply types, and a scope for the
 * server-host variable. Each accepted socket gets a Client record; OnData gathers its bytes until
 * the head and the announced body are in, parses them, records the request and picks a route.
 * Answer writes the head and SendPieces sends the body in pieces, scheduling each next piece on a
 * timer, then closes the connection. One request is answered per connection. MakerHostScope sets
 * the environment variable while it lives and restores its earlier state afterwards.
 */
#include "support/HttpsTestServer.h"

#include "platform/net/NetworkTrust.h"
#include "support/TestCertificates.h"

#include <QHostAddress>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTimer>

// Owned by mClients until the server is destroyed; Socket turns null if the socket is deleted, and
// Answered makes later data on the connection ignored.
struct HttpsTestServer::Client {
    QPointer<QTcpSocket> Socket;
    QByteArray Buffer;
    bool Answered = false;
};

QByteArray TestRequest::Header(const QByteArray& name) const
{
    // The first header whose name matches regardless of case wins; an absent header gives an empty
    // value, which OnData reads as a length of 0.
    for (const auto& [key, value] : Headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return QByteArray();
}

TestReply TestReply::Text(int status, const QByteArray& body, const QByteArray& type)
{
    TestReply reply;
    reply.Status = status;
    reply.Body = body;
    reply.Headers.append({"Content-Type", type});
    return reply;
}

TestReply TestReply::Redirect(const QByteArray& location)
{
    TestReply reply;
    reply.Status = 302;
    if (!location.isEmpty()) reply.Headers.append({"Location", location});
    return reply;
}

TestReply TestReply::Trickle(const QByteArray& body, int pieceSize, int delayMs)
{
    // Chunked framing with ChunkSize makes SendPieces send the body a piece at a time,
    // PieceDelayMs apart.
    TestReply reply = Text(200, body, "application/octet-stream");
    reply.Framing = BodyFraming::Chunked;
    reply.ChunkSize = pieceSize;
    reply.PieceDelayMs = delayMs;
    return reply;
}

TestReply TestReply::Large(qint64 size)
{
    TestReply reply = Text(200, QByteArray(), "application/octet-stream");
    // FillerBytes makes SendPieces make the body up as 'x' bytes, so it is never held whole.
    reply.FillerBytes = size;
    // NoLength keeps Answer from adding its own Content-Length and lets ChunkSize split the body,
    // which Length framing would not; the length is announced by the header added by hand.
    // Example: Large(200000) sends 65536, 65536, 65536 and 3392 bytes.
    reply.Framing = BodyFraming::NoLength;
    reply.Headers.append({"Content-Length", QByteArray::number(size)});
    reply.ChunkSize = 64 * 1024;
    reply.PieceDelayMs = 0;
    return reply;
}

HttpsTestServer::HttpsTestServer(bool trusted) : mServer(std::make_unique<QSslServer>())
{
    const TestCertificates certificates = trusted ? TestCertificates::Shared() : TestCertificates::Make();
    if (trusted) {
        // The trusted certificates are shared, so their authority has to be added only once per
        // test program.
        static bool added = false;
        if (!added) NetworkTrust::AddAuthorities({certificates.Authority});
        added = true;
    }
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificateChain({certificates.Server, certificates.Authority});
    config.setPrivateKey(certificates.ServerKey);
    // The server asks no certificate of its clients.
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    mServer->setSslConfiguration(config);
    connect(mServer.get(), &QSslServer::pendingConnectionAvailable, this, &HttpsTestServer::OnConnection);
    // Port 0 lets the system pick a free port; Port reads it back.
    if (!mServer->listen(QHostAddress::LocalHost, 0)) qFatal("test server: cannot listen");
}

HttpsTestServer::~HttpsTestServer()
{
    // Sockets are children of the server and go with it; aborting them first stops any piece still
    // being sent.
    for (auto& client : mClients)
        if (client->Socket) client->Socket->abort();
    mServer->close();
}

quint16 HttpsTestServer::Port() const { return mServer->serverPort(); }

QString HttpsTestServer::HostAndPort() const { return QStringLiteral("127.0.0.1:%1").arg(Port()); }

QString HttpsTestServer::URL(const QString& path) const { return QStringLiteral("https://") + HostAndPort() + path; }

void HttpsTestServer::Route(const QByteArray& path, TestHandler handler) { mRoutes[path] = std::move(handler); }

void HttpsTestServer::Route(const QByteArray& path, const TestReply& reply)
{
    mRoutes[path] = [reply](const TestRequest&) { return reply; };
}

void HttpsTestServer::OnConnection()
{
    while (QTcpSocket* socket = mServer->nextPendingConnection()) {
        // Counts every accepted connection, whether or not it goes on to send a request.
        ++Connections;
        auto client = std::make_unique<Client>();
        client->Socket = socket;
        // The raw pointer in the lambda stays valid because mClients keeps the Client until the
        // server is destroyed.
        Client* raw = client.get();
        mClients.push_back(std::move(client));
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, raw] { OnData(raw); });
    }
}

void HttpsTestServer::OnData(Client* client)
{
    if (!client->Socket || client->Answered) return;
    client->Buffer += client->Socket->readAll();
    const qsizetype headEnd = client->Buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) return;
    TestRequest request;
    // Lines split on '\n' still end in '\r', which the trimming below removes.
    const QList<QByteArray> lines = client->Buffer.left(headEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.Method = first.value(0);
    request.Target = first.value(1);
    const qsizetype mark = request.Target.indexOf('?');
    request.Path = mark < 0 ? request.Target : request.Target.left(mark);
    request.Query = mark < 0 ? QByteArray() : request.Target.mid(mark + 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0) request.Headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
    }
    const qsizetype length = request.Header("Content-Length").toLongLong();
    // Example: a head ending at 100 with a Content-Length of 10 needs 114 bytes; with fewer, the
    // next readyRead tries again.
    if (client->Buffer.size() < headEnd + 4 + length) return;
    request.Body = client->Buffer.mid(headEnd + 4, length);
    client->Answered = true;
    Requests.push_back(request);
    const auto route = mRoutes.constFind(request.Path);
    Answer(client, route != mRoutes.constEnd() ? (*route)(request) : TestReply::Text(404, "Not found"));
}

void HttpsTestServer::Answer(Client* client, const TestReply& reply)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.Status) + " Test\r\nConnection: close\r\n";
    for (const auto& [key, value] : reply.Headers) head += key + ": " + value + "\r\n";
    if (reply.Framing == TestReply::BodyFraming::Length)
        head += "Content-Length: " + QByteArray::number(reply.BodySize()) + "\r\n";
    if (reply.Framing == TestReply::BodyFraming::Chunked) head += "Transfer-Encoding: chunked\r\n";
    head += "\r\n";
    client->Socket->write(head);
    // The reply is shared so that every timer callback sees the same copy.
    SendPieces(client->Socket, std::make_shared<TestReply>(reply), 0);
}

void HttpsTestServer::SendPieces(QTcpSocket* socket, std::shared_ptr<TestReply> reply, qint64 offset)
{
    if (!socket) return;
    const qint64 bodySize = reply->BodySize();
    qint64 size = bodySize - offset;
    if (reply->Framing != TestReply::BodyFraming::Length && reply->ChunkSize > 0)
        size = qMin<qint64>(size, reply->ChunkSize);
    if (reply->StallAfter >= 0) {
        // Example: StallAfter 6 and ChunkSize 4 send 4 bytes, then 2, then nothing and return,
        // leaving the connection open and silent.
        size = qMin(size, reply->StallAfter - offset);
        if (size <= 0) return; // stalled: the connection stays open, silent
    }
    if (size > 0) {
        const QByteArray piece = reply->FillerBytes > 0 ? QByteArray(qsizetype(size), 'x')
                                                        : reply->Body.mid(offset, size);
        if (reply->Framing == TestReply::BodyFraming::Chunked)
            socket->write(QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n");
        else
            socket->write(piece);
        offset += size;
    }
    if (offset < bodySize) {
        QPointer<QTcpSocket> guard(socket);
        // The guard turns null if the socket is deleted meanwhile, and SendPieces then returns at
        // once; with the server as context, a destroyed server cancels the timer.
        QTimer::singleShot(reply->PieceDelayMs, this,
                           [this, guard, reply, offset] { SendPieces(guard, reply, offset); });
        return;
    }
    if (reply->Framing == TestReply::BodyFraming::Chunked) socket->write("0\r\n\r\n");
    socket->flush();
    // Closing marks the body's end, which a NoLength reply depends on.
    if (auto* ssl = qobject_cast<QSslSocket*>(socket)) ssl->disconnectFromHost();
}

MakerHostScope::MakerHostScope(const QString& hostAndPort)
    : mPrevious(qgetenv("QUILLMERE_SERVER_HOST")), mHadPrevious(qEnvironmentVariableIsSet("QUILLMERE_SERVER_HOST"))
{
    qputenv("QUILLMERE_SERVER_HOST", hostAndPort.toUtf8());
}

MakerHostScope::~MakerHostScope()
{
    // An unset variable is unset again rather than left as an empty value.
    if (mHadPrevious)
        qputenv("QUILLMERE_SERVER_HOST", mPrevious);
    else
        qunsetenv("QUILLMERE_SERVER_HOST");
}
