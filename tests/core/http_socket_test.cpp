// The program's HTTP client against the shared local HTTPS server.
#include "core/HTTPSocketTPX.h"
#include "support/HttpsTestServer.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

// Runs EnsureTestRuntime before each test that sends requests and waits on events. The
// address-rewriting test sends nothing, so it is a plain TEST.
class HTTPSocketTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureTestRuntime(); }
};

TEST(HTTPSocketAddress, EveryHttpBecomesHttps)
{
    HTTPSocketTPX client;
    const struct {
        QString in, out;
    } cases[] = {
        {QStringLiteral("http://example.org/a?next=http://other/"),
         QStringLiteral("https://example.org/a?next=https://other/")},
        {QStringLiteral("https://example.org/"), QStringLiteral("https://example.org/")},
        {QStringLiteral("HTTP://example.org/"), QStringLiteral("https://example.org/")},
        {QStringLiteral("example.org/path"), QStringLiteral("example.org/path")},
    };
    for (const auto& c : cases) EXPECT_EQ(client.EnsureHTTPS(c.in), c.out) << c.in.toStdString();
}

TEST_F(HTTPSocketTest, GetSendsSecurelyAndPassesTheReplyOnAsText)
{
    HttpsTestServer server;
    // The reply body is the UTF-8 bytes for "café", so the expected text shows the client decodes
    // the body as UTF-8.
    server.Route("/feed", TestReply::Text(200, "caf\xc3\xa9"));
    HTTPSocketTPX client;
    QString content;
    qint64 status = 0;
    // The handler keeps the status and text, so the wait below can stop as soon as a status
    // arrives.
    client.ContentReceived = [&](HTTPSocketTPX&, const QString&, qint64 s, const QString& text) {
        status = s;
        content = text;
    };
    client.Get(QStringLiteral("http://") + server.HostAndPort() + QStringLiteral("/feed?q=1"));
    EXPECT_FALSE(client.LikelyBusy);
    // Handles events for up to 10000 ms until the handler has set a status.
    ASSERT_TRUE(ProcessEventsUntil([&] { return status != 0; }, 10000));
    EXPECT_EQ(content, QStringLiteral("caf\u00e9"));
    // Exactly one request reached the server, and the query string survived in its target.
    ASSERT_EQ(server.Requests.size(), 1u);
    EXPECT_EQ(server.Requests[0].Method, QByteArray("GET"));
    EXPECT_EQ(server.Requests[0].Target, QByteArray("/feed?q=1"));

    // With a second argument, Get returns the reply text itself rather than passing it through
    // ContentReceived.
    EXPECT_EQ(client.Get(server.URL(QStringLiteral("/feed")), 60), QStringLiteral("caf\u00e9"));
}

TEST_F(HTTPSocketTest, PostSendsTheFormWithValuesEncodedAndKeysAsTheyStand)
{
    HttpsTestServer server;
    server.Route("/report", TestReply::Text(200, "thanks"));
    HTTPSocketTPX client;
    bool done = false;
    client.ContentReceived = [&](HTTPSocketTPX&, const QString&, qint64, const QString&) { done = true; };

    Dictionary form;
    // The key contains = and &. In the body the key is sent raw while the value is
    // percent-encoded, with a space as %20 and ë as its two UTF-8 bytes.
    form.SetValue(QStringLiteral("a=b&c"), QStringLiteral("x=1&y 2"));
    form.SetValue(QStringLiteral("name"), QStringLiteral("Zo\u00eb"));
    client.SetFormData(form);
    client.Post(server.URL(QStringLiteral("/report")));
    ASSERT_TRUE(ProcessEventsUntil([&] { return done; }, 10000));
    ASSERT_EQ(server.Requests.size(), 1u);
    EXPECT_EQ(server.Requests[0].Method, QByteArray("POST"));
    EXPECT_EQ(server.Requests[0].Body, QByteArray("a=b&c=x%3D1%26y%202&name=Zo%C3%AB"));
    EXPECT_EQ(server.Requests[0].Header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));

    done = false;
    // An empty form still sends a POST, with an empty body but the same Content-Type.
    client.SetFormData(Dictionary());
    client.Post(server.URL(QStringLiteral("/report")), 30);
    ASSERT_TRUE(ProcessEventsUntil([&] { return done; }, 10000));
    EXPECT_EQ(server.Requests[1].Body, QByteArray());
    EXPECT_EQ(server.Requests[1].Header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
}

TEST_F(HTTPSocketTest, AnAddressThatIsNotSecureEndsInErrorAndLeavesTheClientIdle)
{
    HTTPSocketTPX client;
    QStringList errors;
    // Collects the exception class name of each error reported.
    client.Error = [&](HTTPSocketTPX&, const RuntimeException& e) { errors << e.ClassName(); };
    // File and FTP addresses are refused with UnsupportedOperationException through Error. The
    // waiting form returns an empty string, and neither call leaves the client busy.
    client.Get(QStringLiteral("file:///etc/passwd"));
    EXPECT_FALSE(client.LikelyBusy);
    EXPECT_EQ(client.Get(QStringLiteral("ftp://example.org/x"), 5), QString());
    EXPECT_EQ(errors, QStringList({QStringLiteral("UnsupportedOperationException"),
                                   QStringLiteral("UnsupportedOperationException")}));

    HTTPSocketTPX silent; // no Error handler: swallowed
    silent.Get(QStringLiteral("file:///etc/passwd"));
    EXPECT_FALSE(silent.LikelyBusy);
}

TEST_F(HTTPSocketTest, AnyFailedSendLeavesTheClientIdle)
{
    // EnsureHTTPS is overridden to throw, so the send fails inside Get. The exception must reach
    // the caller and LikelyBusy must still end false.
    struct Throwing : HTTPSocketTPX {
        QString EnsureHTTPS(const QString&) const override { throw IOException(QStringLiteral("boom")); }
    } client;
    EXPECT_THROW(client.Get(QStringLiteral("https://127.0.0.1/")), IOException);
    EXPECT_FALSE(client.LikelyBusy);
}

TEST_F(HTTPSocketTest, AfterCloseNoEventReachesTheOwner)
{
    HttpsTestServer server;
    // The reply trickles out slowly, so the download is still running when the client is closed.
    server.Route("/slow", TestReply::Trickle(QByteArray(300, 'z'), 100, 30));
    HTTPSocketTPX client;
    int events = 0;
    bool headers = false;
    // Every handler except HeadersReceived adds to events. The count is taken once headers arrive;
    // after CloseTPX and 300 ms more of event processing it must not have grown.
    client.HeadersReceived = [&](HTTPSocketTPX&, const QString&, qint64) { headers = true; };
    client.ReceivingProgressed = [&](HTTPSocketTPX&, qint64, qint64, const QByteArray&) { ++events; };
    client.ContentReceived = [&](HTTPSocketTPX&, const QString&, qint64, const QString&) { ++events; };
    client.Error = [&](HTTPSocketTPX&, const RuntimeException&) { ++events; };
    client.Get(server.URL(QStringLiteral("/slow")));
    ASSERT_TRUE(ProcessEventsUntil([&] { return headers; }, 10000));
    const int before = events;
    client.CloseTPX();
    EXPECT_TRUE(client.WillBeDestroyed());
    ProcessEventsUntil([] { return false; }, 300);
    EXPECT_EQ(events, before);
    // True for ContentReceived, which has a handler assigned, and false for FileReceived, which
    // was never given one.
    EXPECT_TRUE(client.IsEventImplemented(QStringLiteral("ContentReceived")));
    EXPECT_FALSE(client.IsEventImplemented(QStringLiteral("FileReceived")));
}

} // namespace
