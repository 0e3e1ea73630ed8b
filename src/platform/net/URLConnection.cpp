#include "platform/net/URLConnection.h"

#include "platform/net/NetworkTrust.h"
#include "platform/runtime/Runtime.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace {

int gTimeoutUnitMs = 1000;

// Errors of Qt that mean the reply never arrived whole, even when a status
// line came first (a connection that broke off in the middle of the body).
bool IsTransportError(QNetworkReply::NetworkError error)
{
    const int code = int(error);
    return (code > 0 && code < 200) || error == QNetworkReply::ProtocolFailure
        || error == QNetworkReply::UnknownNetworkError;
}

qint64 StatusOf(QNetworkReply* reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() ? status.toLongLong() : 0;
}

QUrl CheckedAddress(const QString& url)
{
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        throw UnsupportedOperationException(QStringLiteral("The address cannot be requested: ") + url);
    return address;
}

} // namespace

void URLConnection::SetTimeoutUnitForTesting(int milliseconds) { gTimeoutUnitMs = milliseconds > 0 ? milliseconds : 1000; }

URLConnection::URLConnection() : mManager(new QNetworkAccessManager(this)), mIdleTimer(new QTimer(this))
{
    mIdleTimer->setSingleShot(true);
    connect(mIdleTimer, &QTimer::timeout, this, [this] { Fail(QStringLiteral("The connection timed out.")); });
    connect(mManager, &QNetworkAccessManager::authenticationRequired, this,
            [this](QNetworkReply* reply, QAuthenticator* auth) {
                if (reply != mReply) return;
                QString name, password;
                bool answered = false;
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
    for (const auto& [key, value] : mRequestHeaders)
        if (QString::fromLatin1(key).compare(name, Qt::CaseInsensitive) == 0) return QString::fromUtf8(value);
    return QString();
}

void URLConnection::SetRequestHeader(const QString& name, const QString& value)
{
    mRequestHeaders.removeIf([&](const auto& entry) { return QString::fromLatin1(entry.first).compare(name, Qt::CaseInsensitive) == 0; });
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
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setSslConfiguration(NetworkTrust::RequestConfiguration());
    for (const auto& [key, value] : mRequestHeaders) request.setRawHeader(key, value);
    if (!mContentType.isEmpty()) request.setHeader(QNetworkRequest::ContentTypeHeader, mContentType);
    const QByteArray verb = method.toUpper().toLatin1();
    if (verb == "GET") return mManager->get(request);
    if (verb == "POST") return mManager->post(request, mContent);
    return mManager->sendCustomRequest(request, verb, mContent);
}

void URLConnection::Send(const QString& method, const QString& url, qint64 timeoutSeconds)
{
    Send(method, url, nullptr, timeoutSeconds);
}

void URLConnection::Send(const QString& method, const QString& url, const FolderItemPtr& file, qint64 timeoutSeconds)
{
    Drop();
    std::unique_ptr<QFile> stream;
    if (file) {
        stream = std::make_unique<QFile>(file->NativePath());
        if (!stream->open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw UnsupportedOperationException(QStringLiteral("The file cannot be written: ") + file->NativePath());
    }
    QNetworkReply* reply = Start(method, url, timeoutSeconds);
    mURL = url;
    mFile = file;
    mFileStream = std::move(stream);
    mBody.clear();
    mReceived = 0;
    mHeadersSeen = false;
    mResponseHeaders.clear();
    mIdleTimer->setInterval(int(qMin<qint64>(timeoutSeconds * gTimeoutUnitMs, INT_MAX)));
    Attach(reply);
    TouchTimeout();
}

void URLConnection::Attach(QNetworkReply* reply)
{
    mReply = reply;
    connect(reply, &QNetworkReply::metaDataChanged, this, &URLConnection::OnHeaders);
    connect(reply, &QNetworkReply::readyRead, this, &URLConnection::OnReadyRead);
    connect(reply, &QNetworkReply::finished, this, &URLConnection::OnFinished);
    connect(reply, &QNetworkReply::uploadProgress, this, [this, reply](qint64 sent, qint64 total) {
        if (reply != mReply) return;
        TouchTimeout();
        RuntimeCall([&] { Event_SendingProgressed(sent, total > sent ? total - sent : 0); });
    });
}

void URLConnection::TouchTimeout()
{
    if (mReply && mIdleTimer->interval() > 0) mIdleTimer->start();
}

void URLConnection::Drop()
{
    mIdleTimer->stop();
    if (QNetworkReply* reply = mReply) {
        mReply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    if (mFileStream) mFileStream->close();
    mFileStream.reset();
}

void URLConnection::Disconnect() { Drop(); }

void URLConnection::Fail(const QString& message)
{
    Drop();
    RuntimeCall([&] { Event_Error(NetworkException(message)); });
}

void URLConnection::OnHeaders()
{
    QNetworkReply* reply = mReply;
    if (!reply || mHeadersSeen) return;
    const qint64 status = StatusOf(reply);
    if (status == 0) return;
    mHeadersSeen = true;
    mResponseHeaders.clear();
    for (const auto& [key, value] : reply->rawHeaderPairs())
        mResponseHeaders.append({QString::fromLatin1(key), QString::fromUtf8(value)});
    TouchTimeout();
    RuntimeCall([&] { Event_HeadersReceived(mURL, status); });
}

void URLConnection::OnReadyRead()
{
    QNetworkReply* reply = mReply;
    if (!reply) return;
    if (!mHeadersSeen) {
        OnHeaders();
        if (reply != mReply) return;
    }
    const QByteArray data = reply->readAll();
    if (data.isEmpty()) return;
    TouchTimeout();
    if (mFileStream) {
        if (mFileStream->write(data) != data.size()) {
            Fail(QStringLiteral("The download could not be written: ") + mFileStream->errorString());
            return;
        }
    } else {
        if (mBody.size() + data.size() > MaximumContentBytes) {
            Fail(QStringLiteral("The reply is larger than %1 bytes.").arg(MaximumContentBytes));
            return;
        }
        mBody += data;
    }
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    const qint64 total = length.isValid() ? qMax<qint64>(0, length.toLongLong()) : 0;
    const qint64 before = mReceived;
    mReceived += data.size();
    RuntimeCall([&] { Event_ReceivingProgressed(before, total, data); });
}

void URLConnection::OnFinished()
{
    QNetworkReply* reply = mReply;
    if (!reply) return;
    if (reply->bytesAvailable() > 0) {
        OnReadyRead();
        if (reply != mReply) return;
    }
    const qint64 status = StatusOf(reply);
    if (status == 0 || IsTransportError(reply->error())) {
        Fail(reply->errorString());
        return;
    }
    if (!mHeadersSeen) {
        OnHeaders();
        if (reply != mReply) return;
    }
    // The reply is finished: detach it before the event, whose handler may
    // start the next request on this connection.
    const FolderItemPtr file = mFile;
    const QByteArray body = std::exchange(mBody, QByteArray());
    bool written = true;
    if (mFileStream) written = mFileStream->flush();
    mIdleTimer->stop();
    mReply = nullptr;
    reply->disconnect(this);
    reply->deleteLater();
    if (mFileStream) mFileStream->close();
    mFileStream.reset();
    if (file) {
        if (!written) {
            RuntimeCall([&] { Event_Error(NetworkException(QStringLiteral("The download could not be written."))); });
            return;
        }
        RuntimeCall([&] { Event_FileReceived(mURL, status, file); });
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

QList<QPair<QString, QString>> URLConnection::ResponseHeaders() const { return mResponseHeaders; }

QByteArray URLConnection::SendSync(const QString& method, const QString& url, qint64 timeoutSeconds)
{
    QNetworkReply* reply = Start(method, url, timeoutSeconds);
    QEventLoop loop;
    QTimer idle;
    idle.setSingleShot(true);
    const int interval = int(qMin<qint64>(timeoutSeconds * gTimeoutUnitMs, INT_MAX));
    QByteArray body;
    bool failed = false;
    auto touch = [&] { if (interval > 0) idle.start(interval); };
    connect(&idle, &QTimer::timeout, &loop, [&] { failed = true; loop.quit(); });
    connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        touch();
        body += reply->readAll();
        if (body.size() > MaximumContentBytes) {
            failed = true;
            loop.quit();
        }
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    touch();
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!failed) body += reply->readAll();
    if (failed || !reply->isFinished() || StatusOf(reply) == 0 || IsTransportError(reply->error())) body.clear();
    reply->disconnect(&loop);
    reply->abort();
    reply->deleteLater();
    return body;
}
