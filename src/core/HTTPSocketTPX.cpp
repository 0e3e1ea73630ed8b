/*
 * Implements HTTPSocketTPX over URLConnection. The asynchronous GET and POST overloads all go
 * through SendAsync, and the synchronous Get makes the same check. Both rewrite the address to
 * https and report any other scheme through Error as an UnsupportedOperationException. The Event_
 * overrides pass each connection event to the owner's handler only while one is set and CloseTPX
 * has not run. CloseTPX, also called by the destructor when needed, sets mWillBeDestroyed before
 * disconnecting.
 */
#include "core/HTTPSocketTPX.h"

#include "core/UniversalExtension.h"
#include "platform/values/URLCoding.h"

#include <QStringList>
#include <QUrl>

QString ServerStatusMessage(qint64 status) { return QStringLiteral("The server answered with status %1.").arg(status); }

HTTPSocketTPX::~HTTPSocketTPX()
{
    // Skipped when CloseTPX has already run, so the connection is not disconnected a second time.
    if (!mWillBeDestroyed) CloseTPX();
}

QString HTTPSocketTPX::EnsureHTTPS(const QString& url) const
{
    QString secure = url;
    return secure.replace(QStringLiteral("http:"), QStringLiteral("https:"), Qt::CaseInsensitive);
}

void HTTPSocketTPX::SendAsync(const QString& method, const QString& url, const BinaryStreamPtr& file, qint64 timeout)
{
    LikelyBusy = true;
    // Whatever the send throws, the client is not left looking busy: a check
    // that finds it busy would refuse to run for the rest of the session.
    struct BusyReset {
        // A reference to LikelyBusy itself, so the destructor writes the member.
        bool& flag;
        ~BusyReset() { flag = false; }
    } reset{LikelyBusy};
    try {
        const QString address = EnsureHTTPS(url);
        // Only secure addresses leave the program, whatever a server names.
        if (QUrl(address).scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
            throw UnsupportedOperationException(QStringLiteral("Only secure (https) addresses can be requested: ")
                                                + url);
        // LikelyBusy is true only for the duration of this call, not until the reply arrives.
        Send(method, address, file, timeout);
    } catch (const UnsupportedOperationException& error) {
        // Only a refused address becomes an Error event. Any other exception passes on to the
        // caller after BusyReset lowers the flag.
        if (Error) Error(*this, error);
    }
}

// Overloads without a time-out use kDefaultTimeout (60), and those without a file pass nullptr.
void HTTPSocketTPX::Get(const QString& url) { SendAsync(QStringLiteral("GET"), url, nullptr, kDefaultTimeout); }
void HTTPSocketTPX::Get(const QString& url, const BinaryStreamPtr& file)
{
    SendAsync(QStringLiteral("GET"), url, file, kDefaultTimeout);
}
void HTTPSocketTPX::Get(const QString& url, const BinaryStreamPtr& file, qint64 timeout)
{
    SendAsync(QStringLiteral("GET"), url, file, timeout);
}
void HTTPSocketTPX::Post(const QString& url) { SendAsync(QStringLiteral("POST"), url, nullptr, kDefaultTimeout); }
void HTTPSocketTPX::Post(const QString& url, const BinaryStreamPtr& file)
{
    SendAsync(QStringLiteral("POST"), url, file, kDefaultTimeout);
}
void HTTPSocketTPX::Post(const QString& url, const BinaryStreamPtr& file, qint64 timeout)
{
    SendAsync(QStringLiteral("POST"), url, file, timeout);
}
void HTTPSocketTPX::Post(const QString& url, qint64 timeout)
{
    SendAsync(QStringLiteral("POST"), url, nullptr, timeout);
}

QString HTTPSocketTPX::Get(const QString& url, qint64 timeout)
{
    try {
        const QString address = EnsureHTTPS(url);
        if (QUrl(address).scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
            throw UnsupportedOperationException(QStringLiteral("Only secure (https) addresses can be requested: ")
                                                + url);
        // The reply body is converted to UTF-8 text before it is returned.
        return UniversalExtension::EnsureUTF8EncodingTPX(SendSync(QStringLiteral("GET"), address, timeout));
    } catch (const UnsupportedOperationException& error) {
        if (Error) Error(*this, error);
        // An empty result can mean a refused address or an empty body; only the Error event tells
        // them apart.
        return QString();
    }
}

void HTTPSocketTPX::SetFormData(const Dictionary& form)
{
    QStringList pairs;
    for (qint64 i = 0; i < form.Count(); ++i)
        pairs << form.Key(i).StringValue() + QLatin1Char('=') + EncodingToURLMBS(form.ValueAt(i).StringValue());
    SetRequestContent(pairs.join(QLatin1Char('&')).toUtf8(), QStringLiteral("application/x-www-form-urlencoded"));
}

void HTTPSocketTPX::CloseTPX()
{
    // The flag is set before disconnecting, so any event raised during Disconnect is already
    // dropped.
    mWillBeDestroyed = true;
    Disconnect();
}

bool HTTPSocketTPX::IsEventImplemented(const QString& name) const
{
    // Names must match exactly, letter case included; an unknown name gives false.
    if (name == QLatin1String("Error")) return bool(Error);
    if (name == QLatin1String("HeadersReceived")) return bool(HeadersReceived);
    if (name == QLatin1String("AuthenticationRequested")) return bool(AuthenticationRequested);
    if (name == QLatin1String("SendingProgressed")) return bool(SendingProgressed);
    if (name == QLatin1String("ReceivingProgressed")) return bool(ReceivingProgressed);
    if (name == QLatin1String("ContentReceived")) return bool(ContentReceived);
    if (name == QLatin1String("FileReceived")) return bool(FileReceived);
    return false;
}

void HTTPSocketTPX::Event_Error(const RuntimeException& error)
{
    if (!mWillBeDestroyed && Error) Error(*this, error);
}

void HTTPSocketTPX::Event_HeadersReceived(const QString& url, qint64 status)
{
    if (!mWillBeDestroyed && HeadersReceived) HeadersReceived(*this, url, status);
}

bool HTTPSocketTPX::Event_AuthenticationRequested(const QString& realm, QString& name, QString& password)
{
    // When the socket is closed or no handler is set, the request for credentials is declined.
    if (mWillBeDestroyed || !AuthenticationRequested) return false;
    return AuthenticationRequested(*this, realm, name, password);
}

void HTTPSocketTPX::Event_SendingProgressed(qint64 sent, qint64 remaining)
{
    if (!mWillBeDestroyed && SendingProgressed) SendingProgressed(*this, sent, remaining);
}

void HTTPSocketTPX::Event_ReceivingProgressed(qint64 received, qint64 total, const QByteArray& newData)
{
    if (!mWillBeDestroyed && ReceivingProgressed) ReceivingProgressed(*this, received, total, newData);
}

void HTTPSocketTPX::Event_ContentReceived(const QString& url, qint64 status, const QByteArray& content)
{
    // The body is converted to UTF-8 text only when it is actually delivered to a handler.
    if (!mWillBeDestroyed && ContentReceived)
        ContentReceived(*this, url, status, UniversalExtension::EnsureUTF8EncodingTPX(content));
}

void HTTPSocketTPX::Event_FileReceived(const QString& url, qint64 status, const FolderItemPtr& file)
{
    if (!mWillBeDestroyed && FileReceived) FileReceived(*this, url, status, file);
}
