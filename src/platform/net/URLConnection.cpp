/*
 * Drives one HTTP request at a time over a QNetworkAccessManager and turns the reply's signals
 * into Event_ calls. Send drops any running reply and resets the per-request state, Attach wires
 * the reply's signals, and StartClocks arms the idle timer plus either the deadline or the rate
 * timer. OnHeaders, OnReadyRead and OnFinished then run as data arrives, and Fail or the end of
 * OnFinished clears mReply so that later signals of that reply are ignored. Any event handler may
 * start a new request, so after each event call a handler checks that mReply still holds the reply
 * it began with. SendSync runs its own nested event loop and touches none of this state.
 */
#include "platform/net/URLConnection.h"

#include "platform/files/Volume.h"
#include "platform/net/NetworkTrust.h"
#include "platform/runtime/ReplaceableService.h"
#include "platform/runtime/Runtime.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

class RealSecond final : public TimeoutUnit {
public:
    // The real unit, used unless a test installs another.
    int Milliseconds() override { return 1000; }
};

TimeoutUnit& RealUnit()
{
    static RealSecond second;
    return second;
}

ReplaceableService<TimeoutUnit> gTimeoutUnit(RealUnit);

// Errors of Qt that mean the reply never arrived whole, even when a status
// line came first (a connection that broke off in the middle of the body).
bool IsTransportError(QNetworkReply::NetworkError error)
{
    // Qt numbers its connection and proxy errors from 1 to 199; these, along with protocol failure
    // and unknown network error, mean the reply never arrived whole.
    const int code = int(error);
    return (code > 0 && code < 200) || error == QNetworkReply::ProtocolFailure
           || error == QNetworkReply::UnknownNetworkError;
}

qint64 StatusOf(QNetworkReply* reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // 0 when no HTTP status arrived, which callers treat as no reply at all.
    return status.isValid() ? status.toLongLong() : 0;
}

int Milliseconds(qint64 seconds)
{
    const int unit = gTimeoutUnit.Current().Milliseconds();
    // A unit of 0 or less falls back to 1000. For example, 30 seconds with the real unit gives
    // 30000; the result is clamped to the int range, and negative seconds give 0.
    return int(std::clamp<qint64>(seconds * (unit > 0 ? unit : 1000), 0, INT_MAX));
}

// The length a reply announces; 0 when it gives none.
qint64 AnnouncedLength(QNetworkReply* reply)
{
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // A negative length is read as 0, the same as no length.
    return length.isValid() ? qMax<qint64>(0, length.toLongLong()) : 0;
}

QString TooLarge(qint64 limit) { return QStringLiteral("The reply is larger than %1 bytes.").arg(limit); }

QString TooLate(qint64 seconds)
{
    return QStringLiteral("The server did not send its whole reply within %1 seconds.").arg(seconds);
}

QUrl CheckedAddress(const QString& url)
{
    QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    // Only well-formed http or https addresses with a host get past this; anything else throws
    // before a request exists.
    if (!address.isValid() || address.host().isEmpty()
        || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        throw UnsupportedOperationException(QStringLiteral("The address cannot be requested: ") + url);
    return address;
}

} // namespace

TimeoutUnit* SetTimeoutUnit(TimeoutUnit* unit) { return gTimeoutUnit.Replace(unit); }

URLConnection::URLConnection()
    : mManager(new QNetworkAccessManager(this)), mIdleTimer(new QTimer(this)), mDeadlineTimer(new QTimer(this)),
      mRateTimer(new QTimer(this))
{
    // The timers are Qt children of this object; the idle and deadline timers fire once, while the
    // rate timer repeats once per window.
    mIdleTimer->setSingleShot(true);
    connect(mIdleTimer, &QTimer::timeout, this, [this] { Fail(QStringLiteral("The connection timed out.")); });
    mDeadlineTimer->setSingleShot(true);
    connect(mDeadlineTimer, &QTimer::timeout, this, [this] { Fail(TooLate(DeadlineSeconds)); });
    connect(mRateTimer, &QTimer::timeout, this, &URLConnection::CheckRate);
    connect(mManager, &QNetworkAccessManager::authenticationRequired, this,
            [this](QNetworkReply* reply, QAuthenticator* auth) {
                // The manager raises this for any of its replies; one that is no longer current
                // gets no credentials.
                if (reply != mReply) return;
                QString name, password;
                bool answered = false;
                // When the handler does not answer, no user or password is set on the
                // authenticator.
                RuntimeCall([&] { answered = Event_AuthenticationRequested(auth->realm(), name, password); });
                if (answered) {
                    auth->setUser(name);
                    auth->setPassword(password);
                }
            });
}

URLConnection::~URLConnection() { Drop(); }

void URLConnection::ClearRequestHeaders() { mRequestHeaders.clear(); }

QString URLConnection::RequestHeader(const QString& name) const
{
    // The first header whose name matches, ignoring case.
    for (const auto& [key, value] : mRequestHeaders)
        if (QString::fromLatin1(key).compare(name, Qt::CaseInsensitive) == 0) return QString::fromUtf8(value);
    return QString();
}

void URLConnection::SetRequestHeader(const QString& name, const QString& value)
{
    // Every earlier entry of the name is removed, whatever its case, so the list holds at most one
    // entry per name.
    mRequestHeaders.removeIf(
        [&](const auto& entry) { return QString::fromLatin1(entry.first).compare(name, Qt::CaseInsensitive) == 0; });
    mRequestHeaders.append({name.toLatin1(), value.toUtf8()});
}

void URLConnection::SetRequestContent(const QByteArray& content, const QString& contentType)
{
    mContent = content;
    mContentType = contentType;
}

QNetworkReply* URLConnection::Start(const QString& method, const QString& url, qint64 timeoutSeconds)
{
    QNetworkRequest request(CheckedAddress(url));
    // Redirects are not followed, so a 3xx reply reaches the caller as it is.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setSslConfiguration(NetworkTrust::RequestConfiguration());
    for (const auto& [key, value] : mRequestHeaders) request.setRawHeader(key, value);
    if (!mContentType.isEmpty()) request.setHeader(QNetworkRequest::ContentTypeHeader, mContentType);
    const QByteArray verb = method.toUpper().toLatin1();
    // GET sends no body; POST and any other verb send mContent, which stays set across sends until
    // it is replaced.
    if (verb == "GET") return mManager->get(request);
    if (verb == "POST") return mManager->post(request, mContent);
    return mManager->sendCustomRequest(request, verb, mContent);
}

void URLConnection::Send(const QString& method, const QString& url, qint64 timeoutSeconds)
{
    Send(method, url, nullptr, timeoutSeconds);
}

void URLConnection::Send(const QString& method, const QString& url, const BinaryStreamPtr& file, qint64 timeoutSeconds)
{
    // Drop runs first, so a failure below (emptying the file, or Start throwing on a bad address)
    // still ends the previous request.
    Drop();
    if (file) {
        try {
            // Empties the file and rewinds it before any request goes out, so the reply replaces
            // whatever the file held.
            file->SetLength(0);
            file->SetBytePosition(0);
        } catch (const IOException&) {
            throw UnsupportedOperationException(QStringLiteral("The file cannot be written: ")
                                                + file->File()->NativePath());
        }
    }
    QNetworkReply* reply = Start(method, url, timeoutSeconds);
    mURL = url;
    mFileStream = file;
    mBody.clear();
    mReceived = 0;
    mReceivedAtWindowStart = 0;
    mHeadersSeen = false;
    mResponseHeaders.clear();
    Attach(reply);
    StartClocks(timeoutSeconds);
}

void URLConnection::StartClocks(qint64 timeoutSeconds)
{
    // With an interval of 0, TouchTimeout never starts the idle timer, so there is no limit.
    mIdleTimer->setInterval(Milliseconds(timeoutSeconds));
    TouchTimeout();
    // A download to a file is held to a rate, a reply in memory to a deadline.
    if (mFileStream) {
        // The repeating timer checks each window in turn through CheckRate.
        if (MinimumBytesPerSecond > 0 && RateWindowSeconds > 0) mRateTimer->start(Milliseconds(RateWindowSeconds));
    } else if (DeadlineSeconds > 0) {
        mDeadlineTimer->start(Milliseconds(DeadlineSeconds));
    }
}

void URLConnection::CheckRate()
{
    if (!mReply) return;
    // With the defaults of 1024 bytes a second over 60 seconds, the floor is 61440 bytes; fewer
    // bytes received since the window began fail the download, otherwise a new window starts
    // counting from here.
    const qint64 floor = MinimumBytesPerSecond * RateWindowSeconds;
    if (mReceived - mReceivedAtWindowStart < floor) {
        Fail(QStringLiteral("The download was slower than %1 bytes a second for %2 seconds.")
                 .arg(MinimumBytesPerSecond)
                 .arg(RateWindowSeconds));
        return;
    }
    mReceivedAtWindowStart = mReceived;
}

void URLConnection::Attach(QNetworkReply* reply)
{
    // mReply is a QPointer, so it becomes null if the reply is deleted.
    mReply = reply;
    connect(reply, &QNetworkReply::metaDataChanged, this, &URLConnection::OnHeaders);
    connect(reply, &QNetworkReply::readyRead, this, &URLConnection::OnReadyRead);
    connect(reply, &QNetworkReply::finished, this, &URLConnection::OnFinished);
    // Upload progress counts as traffic for the idle timer. Remaining is 0 once everything is
    // sent, or when Qt gives the total as unknown (-1).
    connect(reply, &QNetworkReply::uploadProgress, this, [this, reply](qint64 sent, qint64 total) {
        if (reply != mReply) return;
        TouchTimeout();
        RuntimeCall([&] { Event_SendingProgressed(sent, total > sent ? total - sent : 0); });
    });
}

void URLConnection::TouchTimeout()
{
    // Restarts the idle countdown only while a request runs and a time-out was set.
    if (mReply && mIdleTimer->interval() > 0) mIdleTimer->start();
}

void URLConnection::Drop()
{
    mIdleTimer->stop();
    mDeadlineTimer->stop();
    mRateTimer->stop();
    if (QNetworkReply* reply = mReply) {
        // mReply is cleared and the reply is disconnected before abort, so nothing that abort
        // emits reaches this object's handlers; deleteLater is used because this may be running
        // inside one of the reply's own signals.
        mReply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    // The stream is the caller's, and stays open.
    mFileStream = nullptr;
}

void URLConnection::Disconnect() { Drop(); }

void URLConnection::RemovePartialFile(const BinaryStreamPtr& file)
{
    if (!file) return;
    try {
        file->RemoveOwnName();
    } catch (const IOException&) {
        // Nothing more can be done here; the error below still says the download failed.
    }
}

void URLConnection::Fail(const QString& message)
{
    // The stream is taken before Drop clears it, so the partial file can still be removed.
    const BinaryStreamPtr partial = mFileStream;
    Drop();
    RemovePartialFile(partial);
    // The error is raised last, once the state is cleared, so its handler may start a new Send.
    RuntimeCall([&] { Event_Error(NetworkException(message)); });
}

bool URLConnection::WithinLimits(qint64 announced)
{
    // With no announced length, the size checks happen chunk by chunk in OnReadyRead and
    // WriteToFile instead.
    if (announced <= 0) return true;
    if (!mFileStream) {
        if (announced <= MaximumContentBytes) return true;
        Fail(TooLarge(MaximumContentBytes));
        return false;
    }
    if (announced > MaximumFileBytes) {
        Fail(TooLarge(MaximumFileBytes));
        return false;
    }
    const qint64 free = FreeSpaceAt(mFileStream->File()->NativePath());
    // A negative free space means it is unknown, and then the check is skipped.
    if (free >= 0 && announced > free) {
        Fail(QStringLiteral("There is not enough space on the disk for the download (%1 bytes needed, %2 free).")
                 .arg(announced)
                 .arg(free));
        return false;
    }
    return true;
}

void URLConnection::WriteToFile(const QByteArray& data)
{
    // For example, with 2 GiB already received less 10 bytes, a 20-byte chunk fails before
    // anything is written.
    if (mReceived + data.size() > MaximumFileBytes) {
        Fail(TooLarge(MaximumFileBytes));
        return;
    }
    try {
        mFileStream->Write(data);
    } catch (const IOException& error) {
        // A full disk gets its own message; any other write error passes on its text.
        Fail(error.ErrorNumber == IOErrors::DiskFull
                 ? QStringLiteral("There is not enough space on the disk for the download.")
                 : QStringLiteral("The download could not be written: ") + error.Message);
    }
}

void URLConnection::OnHeaders()
{
    QNetworkReply* reply = mReply;
    if (!reply || mHeadersSeen) return;
    const qint64 status = StatusOf(reply);
    // No status yet means the headers have not arrived; a later metaDataChanged or readyRead calls
    // this again.
    if (status == 0) return;
    // metaDataChanged can repeat; the flag makes sure the headers are taken and announced only
    // once per request.
    mHeadersSeen = true;
    mResponseHeaders.clear();
    for (const auto& [key, value] : reply->rawHeaderPairs())
        mResponseHeaders.append({QString::fromLatin1(key), QString::fromUtf8(value)});
    TouchTimeout();
    RuntimeCall([&] { Event_HeadersReceived(mURL, status); });
    // The handler may have moved on to another request.
    if (reply == mReply) WithinLimits(AnnouncedLength(reply));
}

void URLConnection::OnReadyRead()
{
    QNetworkReply* reply = mReply;
    if (!reply) return;
    if (!mHeadersSeen) {
        // Data can be ready before the headers have been handled, and they must come first.
        OnHeaders();
        if (reply != mReply) return;
    }
    const QByteArray data = reply->readAll();
    if (data.isEmpty()) return;
    TouchTimeout();
    if (mFileStream) {
        WriteToFile(data);
        // WriteToFile may have failed and dropped the request.
        if (reply != mReply) return;
    } else {
        // The check runs before appending, so mBody never grows past MaximumContentBytes.
        if (mBody.size() + data.size() > MaximumContentBytes) {
            Fail(TooLarge(MaximumContentBytes));
            return;
        }
        mBody += data;
    }
    const qint64 total = AnnouncedLength(reply);
    const qint64 before = mReceived;
    mReceived += data.size();
    // For example, with 1000 bytes received and a 500-byte chunk, the event gets 1000 and
    // mReceived becomes 1500.
    RuntimeCall([&] { Event_ReceivingProgressed(before, total, data); });
}

void URLConnection::OnFinished()
{
    QNetworkReply* reply = mReply;
    if (!reply) return;
    // Any remaining data is drained first, so the body is complete before the outcome is decided.
    if (reply->bytesAvailable() > 0) {
        OnReadyRead();
        if (reply != mReply) return;
    }
    const qint64 status = StatusOf(reply);
    // A 4xx or 5xx status is not a transport error, so it goes on as content; only a missing
    // status or a broken connection fails.
    if (status == 0 || IsTransportError(reply->error())) {
        Fail(reply->errorString());
        return;
    }
    if (!mHeadersSeen) {
        // A reply that finishes without its headers having been handled, one with no body for
        // instance, still gets its HeadersReceived event.
        OnHeaders();
        if (reply != mReply) return;
    }
    // The reply is finished: detach it before the event, whose handler may
    // start the next request on this connection.
    const BinaryStreamPtr file = std::exchange(mFileStream, nullptr);
    const QByteArray body = std::exchange(mBody, QByteArray());
    bool written = true;
    if (file) {
        try {
            // A file whose flush fails is treated as unwritten and removed below, rather than
            // reported as received.
            file->Flush();
        } catch (const IOException&) {
            written = false;
        }
    }
    // Does what Drop does, except that it does not abort a reply that has already finished.
    mIdleTimer->stop();
    mDeadlineTimer->stop();
    mRateTimer->stop();
    mReply = nullptr;
    reply->disconnect(this);
    reply->deleteLater();
    if (file) {
        if (!written) {
            RemovePartialFile(file);
            RuntimeCall([&] { Event_Error(NetworkException(QStringLiteral("The download could not be written."))); });
            return;
        }
        // mURL is still the finished request's URL here, because nothing has been sent since.
        RuntimeCall([&] { Event_FileReceived(mURL, status, file->File()); });
    } else {
        RuntimeCall([&] { Event_ContentReceived(mURL, status, body); });
    }
}

QString URLConnection::ResponseHeader(const QString& name) const
{
    for (const auto& [key, value] : mResponseHeaders)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return QString();
}

// Answers a copy of the last reply's headers.
QList<QPair<QString, QString>> URLConnection::ResponseHeaders() const { return mResponseHeaders; }

QByteArray URLConnection::SendSync(const QString& method, const QString& url, qint64 timeoutSeconds)
{
    // SendSync uses neither mReply nor the connection's timers, so it runs beside an asynchronous
    // request without disturbing it.
    QNetworkReply* reply = Start(method, url, timeoutSeconds);
    QEventLoop loop;
    QTimer idle, deadline;
    idle.setSingleShot(true);
    deadline.setSingleShot(true);
    const int interval = Milliseconds(timeoutSeconds);
    QByteArray body;
    bool failed = false;
    auto touch = [&] {
        if (interval > 0) idle.start(interval);
    };
    connect(&idle, &QTimer::timeout, &loop, [&] {
        failed = true;
        loop.quit();
    });
    connect(&deadline, &QTimer::timeout, &loop, [&] {
        failed = true;
        loop.quit();
    });
    // The deadline applies to every synchronous send, since its reply is always kept in memory.
    if (DeadlineSeconds > 0) deadline.start(Milliseconds(DeadlineSeconds));
    connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        touch();
        body += reply->readAll();
        // Going over the limit ends the wait; the body is then emptied below.
        if (body.size() > MaximumContentBytes) {
            failed = true;
            loop.quit();
        }
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    touch();
    // The wait goes through a nested event loop: timers and network events still run, but user
    // input is held back until it ends.
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Picks up any data that arrived after the last readyRead.
    if (!failed) body += reply->readAll();
    // Every kind of failure gives an empty body, the same as a reply that had no body.
    if (failed || !reply->isFinished() || StatusOf(reply) == 0 || IsTransportError(reply->error())) body.clear();
    reply->disconnect(&loop);
    // abort ends a reply that is still running after a time-out or the size limit.
    reply->abort();
    reply->deleteLater();
    return body;
}
