// A second start hands its files to the running program over a local socket:
// the message's limits, the socket's place, and both ends talking for real.
#include "platform/runtime/HandoffListener.h"
#include "platform/runtime/HandoffMessage.h"
#include "platform/runtime/HandoffSocket.h"
#include "support/LocalSockets.h"
#include "support/TestRuntime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>
#include <sys/stat.h>

namespace {

QByteArray Message(std::initializer_list<QByteArray> paths)
{
    QByteArray message("qm-open1", 9); // the tag and its zero byte
    for (const QByteArray& path : paths) message += path + '\0';
    return message + '\0';
}

QByteArray LongPath(int bytes) { return '/' + QByteArray(bytes - 1, 'a'); }

TEST(HandoffMessage, PathsComeThroughAsSent)
{
    const QStringList cases[] = {
        {},
        {"/home/player/Documents/cave 1.qre"},
        {"/tmp/a.qre", "/tmp/b.qre", "/tmp/a.qre"},
        {QString::fromUtf8("/tmp/h\u00f6hle\n2.qre")},
        {QString::fromLatin1(LongPath(kHandoffMaxPathBytes))},
    };
    for (const QStringList& paths : cases) {
        const QByteArray message = EncodeHandoffRequest(paths);
        ASSERT_FALSE(message.isEmpty()) << paths.join('|').toStdString();
        const HandoffRequest request = ParseHandoffRequest(message);
        EXPECT_EQ(request.Status, HandoffRequest::Complete);
        EXPECT_EQ(request.Paths, paths);
    }
    QStringList most;
    for (int i = 0; i < kHandoffMaxPaths; ++i) most << QStringLiteral("/tmp/%1.qre").arg(i);
    EXPECT_EQ(ParseHandoffRequest(EncodeHandoffRequest(most)).Paths, most);
}

TEST(HandoffMessage, WhatCannotBeSentIsNotEncoded)
{
    QStringList tooMany;
    for (int i = 0; i <= kHandoffMaxPaths; ++i) tooMany << QStringLiteral("/tmp/%1.qre").arg(i);
    const QStringList cases[] = {
        tooMany,
        {"saved.qre"},
        {""},
        {"/tmp/a.qre", "relative.qre"},
        {QString::fromLatin1(LongPath(kHandoffMaxPathBytes + 1))},
        {QStringLiteral("/tmp/a") + QChar(0) + QStringLiteral("b")},
    };
    for (const QStringList& paths : cases)
        EXPECT_TRUE(EncodeHandoffRequest(paths).isEmpty()) << paths.join('|').left(80).toStdString();
}

TEST(HandoffMessage, ReadsWhatArrivedSoFarWithinItsLimits)
{
    QByteArray tooMany("qm-open1", 9);
    for (int i = 0; i <= kHandoffMaxPaths; ++i) tooMany += "/x" + QByteArray::number(i) + '\0';
    const struct {
        const char* what;
        QByteArray received;
        HandoffRequest::State expected;
    } cases[] = {
        {"nothing yet", "", HandoffRequest::Incomplete},
        {"part of the tag", "qm-op", HandoffRequest::Incomplete},
        {"the tag alone", QByteArray("qm-open1", 9), HandoffRequest::Incomplete},
        {"part of a path", QByteArray("qm-open1\0/tmp/sav", 17), HandoffRequest::Incomplete},
        {"a path without the end", QByteArray("qm-open1\0/tmp/a\0", 16), HandoffRequest::Incomplete},
        {"another tag", QByteArray("qm-open2\0\0", 10), HandoffRequest::Invalid},
        {"not the tag from its start", "GET / HTTP/1.1\r\n", HandoffRequest::Invalid},
        {"a relative path", Message({"saved.qre"}), HandoffRequest::Invalid},
        {"a relative path as it begins", QByteArray("qm-open1\0sav", 12), HandoffRequest::Invalid},
        {"anything after the end", Message({"/tmp/a"}) + "/tmp/b", HandoffRequest::Invalid},
        {"more paths than allowed", tooMany, HandoffRequest::Invalid},
        {"a path longer than allowed, ended",
         QByteArray("qm-open1", 9) + LongPath(kHandoffMaxPathBytes + 1) + QByteArray(2, '\0'), HandoffRequest::Invalid},
        {"a path longer than allowed, still coming", QByteArray("qm-open1", 9) + LongPath(kHandoffMaxPathBytes + 1),
         HandoffRequest::Invalid},
        {"no paths", Message({}), HandoffRequest::Complete},
    };
    for (const auto& c : cases) {
        const HandoffRequest request = ParseHandoffRequest(c.received);
        EXPECT_EQ(request.Status, c.expected) << c.what;
        if (request.Status != HandoffRequest::Complete) {
            EXPECT_TRUE(request.Paths.isEmpty()) << c.what;
        }
    }
    // Byte by byte, a message is whole at its last byte only.
    const QByteArray message = Message({"/tmp/a.qre", "/b"});
    for (int size = 0; size < message.size(); ++size)
        ASSERT_EQ(ParseHandoffRequest(message.left(size)).Status, HandoffRequest::Incomplete) << size;
}

TEST(HandoffSocket, OneSocketPerUserFolderAndDisplay)
{
    const QString longFolder = "/run/" + QString(100, 'u');
    const struct {
        QString runtime, platform, display, expected;
    } cases[] = {
        {"/run/user/1000", "xcb", ":1", "/run/user/1000/QuillmereII/xcb-%3A1"},
        {"/run/user/1000/", "xcb", ":1.0", "/run/user/1000/QuillmereII/xcb-%3A1"},
        {"/run/user/1000", "xcb", ":12.1", "/run/user/1000/QuillmereII/xcb-%3A12"},
        {"/run/user/1000", "xcb", "localhost:10.0", "/run/user/1000/QuillmereII/xcb-localhost%3A10"},
        {"/run/user/1000", "wayland", "wayland-1", "/run/user/1000/QuillmereII/wayland-wayland-1"},
        // Nothing to hand over to or bring forward.
        {"/run/user/1000", "offscreen", ":1", ""},
        {"/run/user/1000", "minimal", ":1", ""},
        {"/run/user/1000", "xcb", "", ""},
        {"/run/user/1000", "xcb", "nodisplay", ""},
        {"", "xcb", ":1", ""},
        {"run/user/1000", "xcb", ":1", ""},
        {longFolder, "xcb", ":1", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HandoffSocketPath(c.runtime, "Quillmere II", c.platform, c.display), c.expected)
            << c.runtime.toStdString() << " " << c.platform.toStdString() << " " << c.display.toStdString();
}

int ModeOf(const QString& path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

TEST(HandoffSocket, TheFolderIsPrivateOrNotUsed)
{
    QTemporaryDir root;
    const QString missing = root.filePath("missing");
    EXPECT_TRUE(MakePrivateFolder(missing));
    EXPECT_EQ(ModeOf(missing), 0700);

    const QString open = root.filePath("open");
    ASSERT_TRUE(QDir().mkdir(open));
    ::chmod(QFile::encodeName(open).constData(), 0777);
    EXPECT_TRUE(MakePrivateFolder(open));
    EXPECT_EQ(ModeOf(open), 0700) << "a folder of ours open to others is narrowed";

    const QString link = root.filePath("link");
    ASSERT_TRUE(QFile::link(missing, link));
    EXPECT_FALSE(MakePrivateFolder(link)) << "a link may lead anywhere";

    const QString file = root.filePath("file");
    QFile(file).open(QIODevice::WriteOnly);
    EXPECT_FALSE(MakePrivateFolder(file));
    EXPECT_FALSE(MakePrivateFolder(root.filePath("missing/under/missing")));
}

// The second start blocks while it waits; the running side needs its loop.
bool HandOff(const QString& socket, const QStringList& paths, int timeoutMs = 5000)
{
    std::future<bool> handed = std::async(std::launch::async,
                                          [=] { return HandOffToRunningProgram(socket, paths, timeoutMs); });
    EXPECT_TRUE(ProcessEventsUntil(
        [&] { return handed.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, timeoutMs + 5000));
    return handed.get();
}

struct HandoffEnds : ::testing::Test {
    void SetUp() override { EnsureTestRuntime(); }
    QTemporaryDir runtime;
    const QString socket = HandoffSocketPath(runtime.path(), "Quillmere II", "xcb", ":7");
    QList<QStringList> received;
    HandoffListener::Receiver Record()
    {
        return [this](const QStringList& paths) { received << paths; };
    }
};

TEST_F(HandoffEnds, TheRunningProgramTakesEachListInOrder)
{
    {
        HandoffListener listener(socket, Record());
        ASSERT_TRUE(listener.Listening());
        EXPECT_EQ(ModeOf(QFileInfo(socket).path()), 0700);
        EXPECT_EQ(ModeOf(socket), 0600);
        EXPECT_TRUE(HandOff(socket, {"/tmp/one.qre", "/tmp/two words.qre"}));
        EXPECT_TRUE(HandOff(socket, {}));
        ASSERT_TRUE(ProcessEventsUntil([&] { return received.size() == 2; }));
        EXPECT_EQ(received, (QList<QStringList>{{"/tmp/one.qre", "/tmp/two words.qre"}, {}}));
    }
    EXPECT_FALSE(QFileInfo::exists(socket)) << "the socket goes with its program";
    EXPECT_FALSE(HandOff(socket, {"/tmp/one.qre"}));
}

TEST_F(HandoffEnds, AStaleSocketIsNoProgramAndIsReplaced)
{
    EXPECT_FALSE(HandOff(socket, {"/tmp/a.qre"})) << "no socket at all";
    ASSERT_TRUE(MakePrivateFolder(QFileInfo(socket).path()));
    ASSERT_TRUE(LeaveStaleSocket(socket));
    EXPECT_FALSE(HandOff(socket, {"/tmp/a.qre"})) << "a socket nobody listens on";
    HandoffListener listener(socket, Record());
    ASSERT_TRUE(listener.Listening()) << "the stale socket was not replaced";
    EXPECT_TRUE(HandOff(socket, {"/tmp/a.qre"}));
    ASSERT_TRUE(ProcessEventsUntil([&] { return received.size() == 1; }));
}

TEST_F(HandoffEnds, OneProgramServesTheSocket)
{
    HandoffListener first(socket, Record());
    ASSERT_TRUE(first.Listening());
    QList<QStringList> second;
    {
        HandoffListener later(socket, [&](const QStringList& paths) { second << paths; });
        EXPECT_FALSE(later.Listening());
    }
    EXPECT_TRUE(QFileInfo::exists(socket)) << "a program that never served took the socket with it";
    EXPECT_TRUE(HandOff(socket, {"/tmp/a.qre"}));
    ASSERT_TRUE(ProcessEventsUntil([&] { return received.size() == 1; }));
    EXPECT_TRUE(second.isEmpty());
}

// A program that took the socket but no longer answers (hung): the second
// start gives up after its time and goes on alone.
TEST_F(HandoffEnds, AProgramThatDoesNotAnswerIsGivenUp)
{
    ASSERT_TRUE(MakePrivateFolder(QFileInfo(socket).path()));
    const int fd = ListeningSocket(socket);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(HandOffToRunningProgram(socket, {"/tmp/a.qre"}, 200));
    ::close(fd);
}

TEST_F(HandoffEnds, APeerOutsideTheRulesIsCutOffAndOpensNothing)
{
    HandoffListener listener(socket, Record());
    ASSERT_TRUE(listener.Listening());
    QByteArray tooLong("qm-open1", 9);
    tooLong += LongPath(kHandoffMaxPathBytes + 2000);
    const QByteArray cases[] = {"GET / HTTP/1.1\r\n\r\n", Message({"relative.qre"}), Message({"/a"}) + "more", tooLong};
    for (const QByteArray& bytes : cases) {
        const int fd = ConnectTo(socket);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL), bytes.size());
        // Cut off: the connection ends without the answer.
        char answer = 0;
        std::future<ssize_t> read = std::async(std::launch::async, [&] { return ::recv(fd, &answer, 1, 0); });
        ASSERT_TRUE(ProcessEventsUntil(
            [&] { return read.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 10000));
        EXPECT_LE(read.get(), 0) << bytes.left(20).toStdString();
        ::close(fd);
    }
    // A sender that gave up before the answer: its files are opened by itself.
    const int gone = ConnectTo(socket);
    ASSERT_GE(gone, 0);
    const QByteArray abandoned = Message({"/tmp/abandoned.qre"});
    ASSERT_EQ(::send(gone, abandoned.constData(), size_t(abandoned.size()), MSG_NOSIGNAL), abandoned.size());
    ::shutdown(gone, SHUT_RDWR);
    ::close(gone);
    EXPECT_TRUE(HandOff(socket, {"/tmp/welcome.qre"}));
    ASSERT_TRUE(ProcessEventsUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, (QList<QStringList>{{"/tmp/welcome.qre"}}));
}

} // namespace
