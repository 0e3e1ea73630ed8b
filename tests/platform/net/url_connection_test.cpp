// The platform connection against the shared local HTTPS server.
#include "platform/net/URLConnection.h"
#include "support/FileSystemFakes.h"
#include "support/HttpsTestServer.h"
#include "support/NetworkFakes.h"
#include "support/TemporaryFolderScope.h"
#include "support/TestRuntime.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Records every event in order.
class RecordingConnection : public URLConnection {
public:
    // Holds only the ending and header events: Headers, Content, File and Error. Progress is kept
    // apart in Progress and Received.
    QStringList Events;
    QByteArray Content;
    QString ErrorMessage;
    qint64 Status = 0;
    // The total is the announced length. It is 0 when the reply has none, as the chunked and
    // unframed cases expect.
    std::vector<std::tuple<qint64, qint64, qint64>> Progress; // received before, total, piece length
    QByteArray Received;
    // Set only by the three ending events, Error, Content and File. Tests poll it with
    // ProcessEventsUntil to know the request is over.
    bool Done = false;

protected:
    // The message is kept whole, so tests can compare it exactly or by its start.
    void Event_Error(const RuntimeException& error) override
    {
        Events << QStringLiteral("Error");
        ErrorMessage = error.Message;
        Done = true;
    }
    // Does not set Done, because a Content or File event follows it.
    void Event_HeadersReceived(const QString&, qint64 status) override
    {
        Events << QStringLiteral("Headers");
        Status = status;
    }
    // Received joins every piece, so the sum of progress reports can be compared with the whole
    // body.
    void Event_ReceivingProgressed(qint64 received, qint64 total, const QByteArray& data) override
    {
        Progress.emplace_back(received, total, data.size());
        Received += data;
    }
    void Event_ContentReceived(const QString&, qint64 status, const QByteArray& content) override
    {
        Events << QStringLiteral("Content");
        Status = status;
        Content = content;
        Done = true;
    }
    // Carries no content; the tests check what was written by reading the file on disk.
    void Event_FileReceived(const QString&, qint64 status, const FolderItemPtr&) override
    {
        Events << QStringLiteral("File");
        Status = status;
        Done = true;
    }
};

// Each test needs only the shared runtime, which EnsureTestRuntime brings up before it starts.
class URLConnectionTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureTestRuntime(); }
};

// A download's file, made afresh at path, as the program makes one.
BinaryStreamPtr NewDownloadFile(const FolderItemPtr& file)
{
    // Every case reuses one path, and some cases check that no file remains afterwards. Removing
    // the old file first lets CreateExclusive make the file afresh each time.
    QFile::remove(file->NativePath());
    return BinaryStream::CreateExclusive(file);
}

// Error statuses and a redirect are not failures here. Each one arrives as Headers then Content,
// with its own status and body.
TEST_F(URLConnectionTest, StatusesArriveAsContentWithTheirStatus)
{
    HttpsTestServer server;
    struct Case {
        QByteArray path;
        TestReply reply;
        qint64 status;
        QByteArray body;
    } cases[] = {
        {"/ok", TestReply::Text(200, "fine"), 200, "fine"},
        {"/missing", TestReply::Text(404, "no such page"), 404, "no such page"},
        {"/broken", TestReply::Text(500, "server fault"), 500, "server fault"},
        {"/moved", TestReply::Redirect("/ok"), 302, ""},
    };
    // One server serves every case, and Route adds each path to it. That is why the request count
    // after the loop is four, one per path.
    for (const Case& c : cases) {
        server.Route(c.path, c.reply);
        RecordingConnection connection;
        connection.Send(QStringLiteral("GET"), server.URL(QString::fromLatin1(c.path)), 60);
        ASSERT_TRUE(ProcessEventsUntil([&] { return connection.Done; }, 10000)) << c.path.constData();
        EXPECT_EQ(connection.Events, QStringList({QStringLiteral("Headers"), QStringLiteral("Content")}))
            << c.path.constData();
        EXPECT_EQ(connection.Status, c.status) << c.path.constData();
        EXPECT_EQ(connection.Content, c.body) << c.path.constData();
    }
    // The redirect was not followed: the server saw each path once.
    EXPECT_EQ(server.Requests.size(), 4u);
    // Route replaces the reply for /moved. The Location header is then read after the request
    // ends, by a lower-case name.
    RecordingConnection headers;
    server.Route("/moved", TestReply::Redirect("/elsewhere"));
    headers.Send(QStringLiteral("GET"), server.URL(QStringLiteral("/moved")), 60);
    ASSERT_TRUE(ProcessEventsUntil([&] { return headers.Done; }, 10000));
    EXPECT_EQ(headers.ResponseHeader(QStringLiteral("location")), QStringLiteral("/elsewhere"));
}

// Each report gives the bytes received before its piece, not after it. If the pieces came as four
// of 250, received would read 0, 250, 500 and 750, and expected would end at 1000. The total is
// 1000 only when the reply is sent with its length.
TEST_F(URLConnectionTest, ProgressCountsTheBytesBeforeEachPieceAgainstTheAnnouncedLength)
{
    HttpsTestServer server;
    const QByteArray body(1000, 'x');
    struct Case {
        TestReply::BodyFraming framing;
        qint64 total;
    } cases[] = {{TestReply::BodyFraming::Length, 1000},
                 {TestReply::BodyFraming::Chunked, 0},
                 {TestReply::BodyFraming::NoLength, 0}};
    for (const Case& c : cases) {
        TestReply reply = TestReply::Text(200, body);
        reply.Framing = c.framing;
        reply.ChunkSize = 250;
        server.Route("/data", reply);
        RecordingConnection connection;
        connection.Send(QStringLiteral("GET"), server.URL(QStringLiteral("/data")), 60);
        ASSERT_TRUE(ProcessEventsUntil([&] { return connection.Done; }, 10000));
        EXPECT_EQ(connection.Content, body);
        EXPECT_EQ(connection.Received, body);
        qint64 expected = 0;
        for (const auto& [received, total, length] : connection.Progress) {
            EXPECT_EQ(received, expected);
            EXPECT_EQ(total, c.total);
            expected = received + length;
        }
        EXPECT_EQ(expected, 1000);
        // Checks that at least one report came, which the sum above also needs.
        ASSERT_FALSE(connection.Progress.empty());
    }
}

// ShortTimeouts shrinks each "second" as the next test describes, so an idle time-out of 5 ends a
// stalled reply quickly.
TEST_F(URLConnectionTest, FailuresWithoutAReplyEndInError)
{
    ShortTimeouts shortSeconds;
    HttpsTestServer server;
    TestReply stall = TestReply::Text(200, QByteArray(500, 'x'));
    // The reply stops after 100 of its 500 bytes. The idle time-out then ends the request with the
    // timed-out message, not a partial Content.
    stall.StallAfter = 100;
    server.Route("/stall", stall);
    server.Route("/big", TestReply::Text(200, QByteArray(3000, 'x')));

    {
        RecordingConnection connection;
        connection.Send(QStringLiteral("GET"), server.URL(QStringLiteral("/stall")), 5);
        ASSERT_TRUE(ProcessEventsUntil([&] { return connection.Done; }, 10000));
        EXPECT_EQ(connection.Events.last(), QStringLiteral("Error"));
        EXPECT_EQ(connection.ErrorMessage, QStringLiteral("The connection timed out."));
    }
    {
        RecordingConnection connection;
        // A 3000-byte body against a limit of 1000 ends in Error, and the message names the limit.
        connection.MaximumContentBytes = 1000;
        connection.Send(QStringLiteral("GET"), server.URL(QStringLiteral("/big")), 60);
        ASSERT_TRUE(ProcessEventsUntil([&] { return connection.Done; }, 10000));
        EXPECT_EQ(connection.Events.last(), QStringLiteral("Error"));
        EXPECT_TRUE(connection.ErrorMessage.contains(QStringLiteral("larger than 1000")));
    }
    {
        // No request reaches the server built with false. The connection fails before sending one,
        // and Error is its only event.
        HttpsTestServer untrusted(false);
        untrusted.Route("/ok", TestReply::Text(200, "secret"));
        RecordingConnection connection;
        connection.Send(QStringLiteral("GET"), untrusted.URL(QStringLiteral("/ok")), 60);
        ASSERT_TRUE(ProcessEventsUntil([&] { return connection.Done; }, 10000));
        EXPECT_EQ(connection.Events, QStringList{QStringLiteral("Error")});
        EXPECT_TRUE(untrusted.Requests.empty());
    }
    {
        RecordingConnection connection;
        // The port comes from a server destroyed when the lambda returns, so nothing listens on it
        // any more.
        const quint16 closedPort = [] {
            HttpsTestServer gone;
            return gone.Port();
        }();
        connection.Send(QStringLiteral("GET"), QStringLiteral("https://127.0.0.1:%1/").arg(closedPort), 60);
        ASSERT_TRUE(ProcessEventsUntil([&] { return connection.Done; }, 10000));
        EXPECT_EQ(connection.Events, QStringList{QStringLiteral("Error")});
    }
}

TEST_F(URLConnectionTest, ADripThatKeepsTheConnectionAliveMeetsTheDeadlineOrTheRateFloor)
{
    // One "second" is 20 ms: the idle time-out (60) is 1.2 s and never
    // reached by a drip every 30 ms; the deadline and the rate window (20)
    // are 0.4 s. The steady download is about the deadline alone: its idle
    // time-out and rate window are 20 s, so that a handshake slowed by a busy
    // machine or a sanitizer trips neither.
    ShortTimeouts shortSeconds;
    HttpsTestServer server;
    TemporaryFolderScope folder;
    server.Route("/drip", TestReply::Trickle(QByteArray(400, 'd'), 1, 30));        // 33 bytes a second, 12 s long
    server.Route("/steady", TestReply::Trickle(QByteArray(40000, 's'), 1000, 20)); // 50 KB a second, 0.8 s long
    const struct {
        const char* name;
        QByteArray path;
        bool toFile;
        qint64 rateWindow, idleSeconds; // the steady download's leave room for a slow handshake
        QString error;                  // empty: the reply arrives whole
    } cases[] = {
        {"a reply in memory has a deadline", "/drip", false, 20, 60,
         QStringLiteral("The server did not send its whole reply within 20 seconds.")},
        {"a slow download falls under the rate floor", "/drip", true, 20, 60,
         QStringLiteral("The download was slower than 100 bytes a second for 20 seconds.")},
        {"a steady download outlasts the deadline", "/steady", true, 1000, 1000, QString()},
    };
    // The drip sends about 13 bytes in each 0.4 s window, far short of the 2000 bytes the rate
    // floor asks for. A reply kept in memory ends at the deadline instead. A file download is not
    // ended by the deadline: the steady one takes 0.8 s, twice the deadline, and must still arrive
    // whole.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = std::make_shared<FolderItem>(folder.Path() + QStringLiteral("/download"));
        RecordingConnection connection;
        connection.DeadlineSeconds = 20;
        connection.MinimumBytesPerSecond = 100; // 2000 bytes in each window of 0.4 s
        connection.RateWindowSeconds = c.rateWindow;
        connection.Send(QStringLiteral("GET"), server.URL(QString::fromLatin1(c.path)),
                        c.toFile ? NewDownloadFile(file) : nullptr, c.idleSeconds);
        ASSERT_TRUE(ProcessEventsUntil([&] { return connection.Done; }, 30000));
        if (c.error.isEmpty()) {
            EXPECT_EQ(connection.Events.last(), QStringLiteral("File")) << connection.ErrorMessage.toStdString();
            EXPECT_EQ(file->Length(), 40000);
            continue;
        }
        EXPECT_EQ(connection.Events.last(), QStringLiteral("Error"));
        EXPECT_EQ(connection.ErrorMessage, c.error);
        // After an error the connection must no longer be transferring, and the half-written file
        // must be gone.
        EXPECT_FALSE(connection.IsTransferring());
        EXPECT_FALSE(file->Exists()) << "no partial file is left";
    }
}

// The size cap comes from MaximumFileBytes, free space from FakeVolumes, and write failures from
// InjectedFileFaults. Each case sets these before its send.
TEST_F(URLConnectionTest, ADownloadStopsAtItsSizeCapOrAShortDiskAndLeavesNoFile)
{
    HttpsTestServer server;
    TemporaryFolderScope folder;
    TestReply unannounced = TestReply::Text(200, QByteArray(5000, 'u'));
    unannounced.Framing = TestReply::BodyFraming::NoLength;
    unannounced.ChunkSize = 500;
    server.Route("/announced", TestReply::Large(5000));
    server.Route("/unannounced", unannounced);
    server.Route("/large", TestReply::Large(3 * 1024 * 1024));
    // Cases where free space is not the point set -1. The fake answers with whatever freeSpace
    // holds when it is asked, so each case can change it.
    qint64 freeSpace = -1;
    FakeVolumes volumes([&](const QString&) { return freeSpace; });
    int writeError = 0;
    // Only write steps fail, with the errno held in writeError at that moment. Every other step
    // gets 0, and so does a write when writeError is 0.
    InjectedFileFaults faults(
        [&](IOErrors::Step step, const QString&) { return step == IOErrors::Step::Write ? writeError : 0; });
    const struct {
        const char* name;
        QByteArray path;
        qint64 cap, free;
        int writeError;
        QString error; // empty: the file arrives whole
    } cases[] = {
        {"announced over the cap", "/announced", 1000, -1, 0, QStringLiteral("The reply is larger than 1000 bytes.")},
        {"sent over the cap", "/unannounced", 1000, -1, 0, QStringLiteral("The reply is larger than 1000 bytes.")},
        {"announced over the free space", "/announced", 1 << 20, 4000, 0,
         QStringLiteral("There is not enough space on the disk for the download (5000 bytes needed, 4000 free).")},
        {"the disk fills while writing", "/unannounced", 1 << 20, -1, ENOSPC,
         QStringLiteral("There is not enough space on the disk for the download.")},
        {"another write failure", "/unannounced", 1 << 20, -1, EIO,
         QStringLiteral("The download could not be written: ")},
        {"far over the memory limit, within the cap", "/large", 4 << 20, 5 << 20, 0, QString()},
    };
    // The announced case must fail on a length of 5000 against a cap of 1000. The unannounced case
    // must fail while counting bytes as they come. The free-space message gives both numbers: 5000
    // needed, 4000 free. The 3 MiB case fits under a cap of 4 MiB with 5 MiB free and must arrive
    // whole.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freeSpace = c.free;
        writeError = c.writeError;
        const auto file = std::make_shared<FolderItem>(folder.Path() + QStringLiteral("/download"));
        RecordingConnection connection;
        connection.MaximumFileBytes = c.cap;
        connection.Send(QStringLiteral("GET"), server.URL(QString::fromLatin1(c.path)), NewDownloadFile(file), 60);
        ASSERT_TRUE(ProcessEventsUntil([&] { return connection.Done; }, 20000));
        if (c.error.isEmpty()) {
            EXPECT_EQ(connection.Events.last(), QStringLiteral("File"));
            EXPECT_EQ(file->Length(), 3 * 1024 * 1024);
            continue;
        }
        EXPECT_EQ(connection.Events.last(), QStringLiteral("Error"));
        // Compared by its start, because the EIO message continues with text from the system.
        EXPECT_TRUE(connection.ErrorMessage.startsWith(c.error)) << connection.ErrorMessage.toStdString();
        EXPECT_FALSE(file->Exists());
    }
}

// Each address is refused inside Send itself by an exception, so no event loop runs and no event
// arrives.
TEST_F(URLConnectionTest, AddressesOtherThanWebAddressesAreRefusedAtTheSend)
{
    RecordingConnection connection;
    for (const QString& url :
         {QStringLiteral("file:///etc/passwd"), QStringLiteral("data:,hello"), QStringLiteral("not a url")})
        EXPECT_THROW(connection.Send(QStringLiteral("GET"), url, 60), UnsupportedOperationException)
            << url.toStdString();
}

// The old file holds 24 bytes and the download 15. Reading back exactly the new bytes shows that
// the stream from Open(file, true) replaces the contents instead of writing over their start.
TEST_F(URLConnectionTest, AFileDownloadReplacesTheFileAndADisconnectSilencesTheRequest)
{
    HttpsTestServer server;
    TemporaryFolderScope folder;
    server.Route("/file", TestReply::Text(200, "installer bytes"));
    const auto file = std::make_shared<FolderItem>(folder.Path() + QStringLiteral("/download"));
    {
        QFile old(file->NativePath());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("older and longer content");
    }
    RecordingConnection connection;
    connection.Send(QStringLiteral("GET"), server.URL(QStringLiteral("/file")), BinaryStream::Open(file, true), 60);
    ASSERT_TRUE(ProcessEventsUntil([&] { return connection.Done; }, 10000));
    EXPECT_EQ(connection.Events.last(), QStringLiteral("File"));
    QFile written(file->NativePath());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("installer bytes"));

    // 400 bytes in pieces of 100, one piece every 50 ms. The rest would arrive in about 150 ms,
    // well inside the 400 ms waited after the disconnect.
    server.Route("/slow", TestReply::Trickle(QByteArray(400, 'y'), 100, 50));
    RecordingConnection dropped;
    dropped.Send(QStringLiteral("GET"), server.URL(QStringLiteral("/slow")), 60);
    ASSERT_TRUE(ProcessEventsUntil([&] { return !dropped.Progress.empty(); }, 10000));
    // The disconnect takes effect at once, and no ending event follows, so Done stays false.
    dropped.Disconnect();
    EXPECT_FALSE(dropped.IsTransferring());
    ProcessEventsUntil([] { return false; }, 400);
    EXPECT_FALSE(dropped.Done);
}

// The owner is asked once, with the realm from the WWW-Authenticate header. If it declines, the
// 401 arrives as content. If it gives the name and password, the retried request gets 200.
TEST_F(URLConnectionTest, AChallengeAsksTheOwnerAndSendsTheNameItGives)
{
    HttpsTestServer server;
    server.Route("/private", [](const TestRequest& request) {
        if (request.Header("Authorization") == "Basic " + QByteArray("ann:secret").toBase64())
            return TestReply::Text(200, "welcome");
        TestReply reply = TestReply::Text(401, "who are you");
        reply.Headers.append(qMakePair(QByteArray("WWW-Authenticate"), QByteArray("Basic realm=\"staff\"")));
        return reply;
    });
    struct Answering : RecordingConnection {
        QStringList Realms;
        bool Give = false;
        // The return value alone decides whether the credentials are sent. The name and password
        // are filled in even when it returns false, so the 401 shows they were not used.
        bool Event_AuthenticationRequested(const QString& realm, QString& name, QString& password) override
        {
            Realms << realm;
            name = QStringLiteral("ann");
            password = QStringLiteral("secret");
            return Give;
        }
    };
    for (const bool give : {false, true}) {
        Answering connection;
        connection.Give = give;
        connection.Send(QStringLiteral("GET"), server.URL(QStringLiteral("/private")), 60);
        ASSERT_TRUE(ProcessEventsUntil([&] { return connection.Done; }, 10000));
        EXPECT_EQ(connection.Realms, QStringList{QStringLiteral("staff")});
        EXPECT_EQ(connection.Status, give ? 200 : 401);
    }
}

// SendSync returns the body when the request succeeds. It returns an empty array when the request
// fails, as it does against the server built with false.
TEST_F(URLConnectionTest, SendSyncAnswersTheBodyOrNothing)
{
    HttpsTestServer server;
    server.Route("/ok", TestReply::Text(200, "body"));
    URLConnection connection;
    EXPECT_EQ(connection.SendSync(QStringLiteral("GET"), server.URL(QStringLiteral("/ok")), 60), QByteArray("body"));
    HttpsTestServer untrusted(false);
    EXPECT_EQ(connection.SendSync(QStringLiteral("GET"), untrusted.URL(QStringLiteral("/ok")), 60), QByteArray());
}

} // namespace
