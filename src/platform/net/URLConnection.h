#pragma once
// The framework's HTTP connection over QNetworkAccessManager.
//
// Send starts a request and returns; its outcome arrives later as the Event_
// operations, on the thread that sent it, one at a time. A reply with an
// HTTP status (4xx and 5xx included) is content with its status, not an
// error; Event_Error is for a request that got no reply: no connection, a
// refused certificate, a time-out, a reply over the size limit, a file that
// cannot be written. Redirects are not followed: a 3xx arrives as it is.
//
// Three clocks guard against a server that answers too slowly. The time-out
// of each send counts seconds without any traffic (0: no limit). A reply kept
// in memory must also be whole within DeadlineSeconds of the send, however
// steadily it trickles. A reply written to a file has no deadline, so a long
// download from a slow but honest mirror finishes; it ends only when less
// than MinimumBytesPerSecond arrives on average over a window of
// RateWindowSeconds.
//
// A download to a file is written through the stream it is handed, never
// through the file's name, which another process could have pointed
// elsewhere meanwhile. A failed one deletes the file, by its name only while
// that still names it: nothing half-written is left for anyone to take for
// the whole.
//
// Certificates are always verified; NetworkTrust adds authorities to the
// system's list (a test's own authority), it cannot switch the check off.
#include "platform/files/BinaryStream.h"
#include "platform/files/FolderItem.h"
#include "platform/runtime/Exceptions.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
#include <QNetworkReply>
class QTimer;

// The length of one second of every clock of a connection in milliseconds;
// tests install a shorter one so a stalled server ends in its error without
// a real minute's wait.
class TimeoutUnit {
public:
    virtual ~TimeoutUnit() = default;
    // 0 or less stands for a real second.
    virtual int Milliseconds() = 0;
};

// Installs a unit (not owned); nullptr restores the real second. Answers the previous one.
TimeoutUnit* SetTimeoutUnit(TimeoutUnit* unit);

class URLConnection : public QObject {
    Q_OBJECT
public:
    URLConnection();
    ~URLConnection() override;

    void ClearRequestHeaders();
    QString RequestHeader(const QString& name) const;
    void SetRequestHeader(const QString& name, const QString& value);
    // The body and content type of the next send.
    void SetRequestContent(const QByteArray& content, const QString& contentType);

    // Starts a request; a running one is dropped first. With a file (a
    // stream open for writing, which stays the caller's and open) the body
    // replaces what the file held, written through that stream, and the end
    // is FileReceived, else ContentReceived. UnsupportedOperationException
    // for an address the connection cannot send, or a file it cannot empty.
    virtual void Send(const QString& method, const QString& url, const BinaryStreamPtr& file, qint64 timeoutSeconds);
    virtual void Send(const QString& method, const QString& url, qint64 timeoutSeconds);
    // Waits for the whole reply and answers its body; empty after an error.
    // No events are raised for it.
    virtual QByteArray SendSync(const QString& method, const QString& url, qint64 timeoutSeconds);

    // Ends the transfer in progress; none of its events follow.
    virtual void Disconnect();
    bool IsTransferring() const { return mReply != nullptr; }

    // Headers of the last reply (names compare without case).
    QString ResponseHeader(const QString& name) const;
    QList<QPair<QString, QString>> ResponseHeaders() const;

    // Largest body kept in memory for ContentReceived and SendSync; a longer
    // reply ends in Error.
    qint64 MaximumContentBytes = 1024 * 1024;
    // Largest body written to a file; a reply that announces or sends more
    // ends in Error, as does one announcing more than the disk has free.
    qint64 MaximumFileBytes = qint64(2) * 1024 * 1024 * 1024;
    // Seconds from the send within which a reply kept in memory must be
    // whole; 0: no limit.
    qint64 DeadlineSeconds = 60;
    // The slowest a download to a file may be, on average over each window
    // of RateWindowSeconds counted from the send; 0 in either: no floor.
    qint64 MinimumBytesPerSecond = 1024;
    qint64 RateWindowSeconds = 60;

protected:
    virtual void Event_Error(const RuntimeException& error) {}
    virtual void Event_HeadersReceived(const QString& url, qint64 status) {}
    virtual bool Event_AuthenticationRequested(const QString& realm, QString& name, QString& password) { return false; }
    virtual void Event_SendingProgressed(qint64 sent, qint64 remaining) {}
    // received: the bytes that arrived before newData; total: the announced
    // length, 0 when the server gave none.
    virtual void Event_ReceivingProgressed(qint64 received, qint64 total, const QByteArray& newData) {}
    virtual void Event_ContentReceived(const QString& url, qint64 status, const QByteArray& content) {}
    virtual void Event_FileReceived(const QString& url, qint64 status, const FolderItemPtr& file) {}

private:
    QNetworkReply* Start(const QString& method, const QString& url, qint64 timeoutSeconds);
    void Attach(QNetworkReply* reply);
    void Drop();
    void OnHeaders();
    void OnReadyRead();
    void OnFinished();
    void Fail(const QString& message);
    void TouchTimeout();
    void StartClocks(qint64 timeoutSeconds);
    bool WithinLimits(qint64 announced);
    void CheckRate();
    void WriteToFile(const QByteArray& data);
    static void RemovePartialFile(const BinaryStreamPtr& file);

    QNetworkAccessManager* mManager;
    QList<QPair<QByteArray, QByteArray>> mRequestHeaders;
    QByteArray mContent;
    QString mContentType;

    QPointer<QNetworkReply> mReply;
    QTimer* mIdleTimer;
    QTimer* mDeadlineTimer;
    QTimer* mRateTimer;
    QString mURL;
    BinaryStreamPtr mFileStream;
    QByteArray mBody;
    qint64 mReceived = 0;
    qint64 mReceivedAtWindowStart = 0;
    bool mHeadersSeen = false;
    QList<QPair<QString, QString>> mResponseHeaders;
};
