#pragma once
// The program's one HTTP client: every request the program makes goes through
// an HTTPSocketTPX or a subclass. Over the platform connection it adds GET and
// POST with an "https:" address and a 60-second default time-out, a form body
// built from a dictionary, the busy flag LikelyBusy, and CloseTPX, after which
// none of the connection's events reaches the owner.
//
// Owners attach handlers to the event members (a subclass does so in its
// constructor); an event without a handler is dropped.
#include "platform/net/URLConnection.h"
#include "platform/values/Dictionary.h"

#include <QString>
#include <functional>

// Whether an HTTP status is a success (2xx): only such a reply is an answer.
inline bool IsSuccessStatus(qint64 status) { return status >= 200 && status <= 299; }
// "The server answered with status N.": why a reply that is no success was not read.
QString ServerStatusMessage(qint64 status);

class HTTPSocketTPX : public URLConnection {
public:
    HTTPSocketTPX() = default;
    ~HTTPSocketTPX() override;

    static constexpr qint64 kDefaultTimeout = 60;

    // True only while an asynchronous send call runs.
    bool LikelyBusy = false;
    bool WillBeDestroyed() const { return mWillBeDestroyed; }

    // The client's events, as the connection raises them. ContentReceived
    // gets the body as UTF-8 text.
    std::function<void(HTTPSocketTPX&, const RuntimeException&)> Error;
    std::function<void(HTTPSocketTPX&, const QString& url, qint64 status)> HeadersReceived;
    std::function<bool(HTTPSocketTPX&, const QString& realm, QString& name, QString& password)> AuthenticationRequested;
    std::function<void(HTTPSocketTPX&, qint64 sent, qint64 remaining)> SendingProgressed;
    std::function<void(HTTPSocketTPX&, qint64 received, qint64 total, const QByteArray& newData)> ReceivingProgressed;
    std::function<void(HTTPSocketTPX&, const QString& url, qint64 status, const QString& content)> ContentReceived;
    std::function<void(HTTPSocketTPX&, const QString& url, qint64 status, const FolderItemPtr& file)> FileReceived;

    // Asynchronous; the outcome arrives as events.
    void Get(const QString& url);
    void Get(const QString& url, const BinaryStreamPtr& file);
    void Get(const QString& url, const BinaryStreamPtr& file, qint64 timeout);
    // Synchronous: the body, or empty when the request could not be made.
    QString Get(const QString& url, qint64 timeout);

    // Asynchronous POST of the content set last (SetFormData).
    void Post(const QString& url);
    void Post(const QString& url, const BinaryStreamPtr& file);
    void Post(const QString& url, const BinaryStreamPtr& file, qint64 timeout);
    void Post(const QString& url, qint64 timeout);

    // key=value pairs joined by "&", the values URL-encoded, the keys as they
    // stand; content type "application/x-www-form-urlencoded".
    void SetFormData(const Dictionary& form);

    // Every "http:" of the address becomes "https:".
    virtual QString EnsureHTTPS(const QString& url) const;

    // Stops passing events on, then drops the transfer. For good.
    void CloseTPX();

    // Whether an owner handles the event of that name ("ContentReceived" ...).
    bool IsEventImplemented(const QString& name) const;

protected:
    void Event_Error(const RuntimeException& error) override;
    void Event_HeadersReceived(const QString& url, qint64 status) override;
    bool Event_AuthenticationRequested(const QString& realm, QString& name, QString& password) override;
    void Event_SendingProgressed(qint64 sent, qint64 remaining) override;
    void Event_ReceivingProgressed(qint64 received, qint64 total, const QByteArray& newData) override;
    void Event_ContentReceived(const QString& url, qint64 status, const QByteArray& content) override;
    void Event_FileReceived(const QString& url, qint64 status, const FolderItemPtr& file) override;

private:
    void SendAsync(const QString& method, const QString& url, const BinaryStreamPtr& file, qint64 timeout);

    bool mWillBeDestroyed = false;
};
