#pragma once
// One local HTTPS server for every network test: listens on 127.0.0.1 on a
// free port with a certificate made at test time, answers each request from
// its routes and records what it was asked. It runs on the test's thread, so
// a test turns the event loop (ProcessEventsUntil) while a request is under
// way.
//
// A trusted server's authority is added to the connections' trust for the
// rest of the test program; an untrusted one uses an authority of its own
// that nobody trusts.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QSslServer;
class QTcpSocket;

struct TestRequest {
    QByteArray Method;
    QByteArray Target; // path and query as sent
    QByteArray Path;
    QByteArray Query; // without the "?"
    QList<QPair<QByteArray, QByteArray>> Headers;
    QByteArray Body;
    QByteArray Header(const QByteArray& name) const;
};

struct TestReply {
    enum class BodyFraming {
        Length,   // Content-Length, the body in one piece
        Chunked,  // Transfer-Encoding: chunked, ChunkSize bytes at a time
        NoLength, // neither: the body in pieces, its end is the closed connection
    };
    int Status = 200;
    QList<QPair<QByteArray, QByteArray>> Headers;
    QByteArray Body;
    BodyFraming Framing = BodyFraming::Length;
    int ChunkSize = 0;      // pieces of the body for Chunked and NoLength (0: the whole body)
    int PieceDelayMs = 5;   // pause between pieces, so they arrive apart
    qint64 StallAfter = -1; // stop after this many body bytes and keep the connection open
    qint64 FillerBytes = 0; // when above 0: a body of this many 'x' made as it is sent, in place of Body
    qint64 BodySize() const { return FillerBytes > 0 ? FillerBytes : Body.size(); }

    // Any status with a body; a status of its own is how a server answers with an error page.
    static TestReply Text(int status, const QByteArray& body, const QByteArray& type = "text/plain");
    // 302; an empty location sends no Location header.
    static TestReply Redirect(const QByteArray& location);
    // A 200 whose body comes chunked, pieceSize bytes every delayMs: a slow
    // drip that keeps a connection alive without ever finishing soon.
    static TestReply Trickle(const QByteArray& body, int pieceSize, int delayMs);
    // A 200 of size bytes with its length announced, sent in 64 KiB pieces
    // without holding the whole body.
    static TestReply Large(qint64 size);
};

using TestHandler = std::function<TestReply(const TestRequest&)>;

class HttpsTestServer : public QObject {
public:
    explicit HttpsTestServer(bool trusted = true);
    ~HttpsTestServer() override;

    quint16 Port() const;
    // "127.0.0.1:port", for the maker's-host setting.
    QString HostAndPort() const;
    // "https://127.0.0.1:port" followed by the path.
    QString URL(const QString& path) const;

    // Answers requests for the path (query ignored); other paths get a 404.
    void Route(const QByteArray& path, TestHandler handler);
    void Route(const QByteArray& path, const TestReply& reply);

    // Every request, in the order of arrival.
    std::vector<TestRequest> Requests;
    // Connections that reached the server but never sent a request (a client
    // that refused the certificate, say).
    int Connections = 0;

private:
    struct Client;
    void OnConnection();
    void OnData(Client* client);
    void Answer(Client* client, const TestReply& reply);
    void SendPieces(QTcpSocket* socket, std::shared_ptr<TestReply> reply, qint64 offset);

    std::unique_ptr<QSslServer> mServer;
    QMap<QByteArray, TestHandler> mRoutes;
    std::vector<std::unique_ptr<Client>> mClients;
};

// Points the maker's-host setting at a server while it lives.
class MakerHostScope {
public:
    explicit MakerHostScope(const QString& hostAndPort);
    ~MakerHostScope();

private:
    QByteArray mPrevious;
    bool mHadPrevious;
};
