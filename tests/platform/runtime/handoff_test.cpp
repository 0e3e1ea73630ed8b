// A second start hands its files to the running program over a local socket:
// the message's limits, the socket's place, and both ends talking for real.
#include "platform/runtime/DocumentDelivery.h"
#include "platform/runtime/HandoffListener.h"
#include "platform/runtime/HandoffMessage.h"
#include "platform/runtime/HandoffSender.h"
#include "platform/runtime/HandoffSocket.h"
#include "support/DebugLogCapture.h"
#include "support/FileOpenWatch.h"
#include "support/LocalSockets.h"
#include "support/ManualClocks.h"
#include "support/TestRuntime.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <future>
#include <sys/stat.h>

namespace {

// Builds a raw request by hand, without the encoder, so the parser can also be fed bytes the
// encoder would refuse. Each path is followed by a zero and one more zero ends the list; for
// example, Message({"/a"}) is "qm-open1\0/a\0\0", 13 bytes.
QByteArray Message(std::initializer_list<QByteArray> paths)
{
    QByteArray message("qm-open1", 9); // the tag and its zero byte
    for (const QByteArray& path : paths) message += path + '\0';
    // For an empty list this gives the tag followed by two zeros, which the parser treats as a
    // complete request with no paths.
    return message + '\0';
}

// An absolute path of exactly `bytes` bytes: a slash and bytes - 1 letters.
// LongPath(kHandoffMaxPathBytes) sits on the limit and kHandoffMaxPathBytes + 1 is one byte over
// it.
QByteArray LongPath(int bytes) { return '/' + QByteArray(bytes - 1, 'a'); }

// The cases cover an empty list, a space, a duplicate (which is kept), a non-ASCII letter with a
// newline inside the name, and a path exactly at the byte limit.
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
    // Exactly kHandoffMaxPaths distinct paths still fit in one message.
    QStringList most;
    for (int i = 0; i < kHandoffMaxPaths; ++i) most << QStringLiteral("/tmp/%1.qre").arg(i);
    EXPECT_EQ(ParseHandoffRequest(EncodeHandoffRequest(most)).Paths, most);
}

// Encoding is all or nothing: one bad path empties the whole message. A zero inside a name is
// refused because a zero is what ends each path in the message.
TEST(HandoffMessage, WhatCannotBeSentIsNotEncoded)
{
    QStringList tooMany;
    // The loop runs to <=, so this list holds kHandoffMaxPaths + 1 paths, one over the count
    // limit.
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

// Distinct paths "/tmp/0.qre", "/tmp/1.qre", … in order, so the order in which they arrive can be
// checked.
QStringList Numbered(int count, const QString& folder = "/tmp")
{
    QStringList paths;
    for (int i = 0; i < count; ++i) paths << QStringLiteral("%1/%2.qre").arg(folder).arg(i);
    return paths;
}

// EncodeHandoffRequests splits the paths into messages of at most kHandoffMaxPaths each; for
// example, 2 * max + 3 paths give max, max and 3. Paths no message can carry are set aside in
// Unsendable without disturbing the order of the rest. Even with nothing to send, one empty
// message is produced (perMessage {0}).
TEST(HandoffMessage, ManyPathsGoInAsManyMessagesAsTheyNeed)
{
    const QString tooLong = QString::fromLatin1(LongPath(kHandoffMaxPathBytes + 1));
    const struct {
        const char* what;
        QStringList paths;
        QList<qsizetype> perMessage;
        QStringList unsendable;
    } cases[] = {
        {"none", {}, {0}, {}},
        {"one message's worth", Numbered(kHandoffMaxPaths), {kHandoffMaxPaths}, {}},
        {"one more", Numbered(kHandoffMaxPaths + 1), {kHandoffMaxPaths, 1}, {}},
        {"two and a bit", Numbered(2 * kHandoffMaxPaths + 3), {kHandoffMaxPaths, kHandoffMaxPaths, 3}, {}},
        {"a path too long among others", QStringList{"/tmp/a.qre", tooLong, "/tmp/b.qre"}, {2}, {tooLong}},
        {"only a path too long", QStringList{tooLong}, {0}, {tooLong}},
        {"not absolute", QStringList{"saved.qre", "/tmp/a.qre"}, {1}, {"saved.qre"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages[i] and Paths[i] pair each message with the paths it carries, so both lists need
        // one entry per message.
        const HandoffRequests requests = EncodeHandoffRequests(c.paths);
        ASSERT_EQ(requests.Messages.size(), c.perMessage.size());
        ASSERT_EQ(requests.Paths.size(), c.perMessage.size());
        QStringList carried;
        for (qsizetype i = 0; i < requests.Messages.size(); ++i) {
            const HandoffRequest request = ParseHandoffRequest(requests.Messages[i]);
            EXPECT_EQ(request.Status, HandoffRequest::Complete);
            EXPECT_EQ(request.Paths, requests.Paths[i]);
            EXPECT_EQ(request.Paths.size(), c.perMessage[i]);
            carried << request.Paths;
        }
        // What arrives must equal the input with the unsendable paths removed, in the same order.
        QStringList sendable = c.paths;
        for (const QString& path : c.unsendable) sendable.removeAll(path);
        EXPECT_EQ(carried, sendable) << "in the order given";
        EXPECT_EQ(requests.Unsendable, c.unsendable);
    }
}

// The parser is given whatever has been read so far. It answers Incomplete while the bytes could
// still become a valid message, and Invalid as soon as one byte rules that out, even before the
// end arrives. A relative path is refused at its first byte, and an overlong path while it is
// still arriving.
TEST(HandoffMessage, ReadsWhatArrivedSoFarWithinItsLimits)
{
    // Built by hand because the encoder refuses it: kHandoffMaxPaths + 1 paths and no closing
    // zero. Invalid is therefore decided by the count and not by waiting for the end.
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
        // A request that is not complete carries no paths, so a partial read never hands anything
        // over.
        if (request.Status != HandoffRequest::Complete) {
            EXPECT_TRUE(request.Paths.isEmpty()) << c.what;
        }
    }
    // Byte by byte, a message is whole at its last byte only.
    const QByteArray message = Message({"/tmp/a.qre", "/b"});
    // Each proper prefix, from empty up to one byte short, must read as Incomplete.
    for (int size = 0; size < message.size(); ++size)
        ASSERT_EQ(ParseHandoffRequest(message.left(size)).Status, HandoffRequest::Incomplete) << size;
}

// The path is the runtime folder, a folder named after the program without its space, then
// platform-display. The colon is written as %3A and the screen number after the dot is dropped.
// The answer is empty for platforms with no display to share, for an X display that is empty or
// has no colon, for an empty or relative runtime folder, and for longFolder. With longFolder the
// whole path would be 126 bytes, more than a Unix socket address holds.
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

// Reads only the permission bits, of the path itself without following a link; -1 when nothing is
// there.
int ModeOf(const QString& path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

// The second start blocks while it waits; the running side needs its loop.
// A lock it took to serve the socket itself is given back at once.
HandoffOutcome::Kind HandOff(const HandoffPlace& place, const QStringList& paths, HandoffOutcome* outcome = nullptr,
                             int patienceMs = 30000)
{
    // Runs on another thread because HandOffOrTakeOver blocks while the listener in this same
    // process needs this thread's event loop. Waiting on this thread instead would stall until the
    // sender's patience ran out.
    std::future<HandoffOutcome> handed = std::async(std::launch::async,
                                                    [=] { return HandOffOrTakeOver(place, paths, patienceMs); });
    // Allows 5 s beyond the sender's patience, so the sender's own timeout always ends it first.
    EXPECT_TRUE(ProcessEventsUntil(
        [&] { return handed.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, patienceMs + 5000));
    const HandoffOutcome result = handed.get();
    // A non-negative Lock is a descriptor the caller now owns. Closing it lets a later HandOff in
    // the same test find the lock free instead of waiting for a listener that never comes.
    if (result.Lock >= 0) ::close(result.Lock);
    if (outcome) *outcome = result;
    return result.Result;
}

// Each test gets a fresh temporary runtime folder and holds the place for xcb display :7 in it.
// Members are initialized in declaration order, so place sees runtime's path and socket sees
// place. value() throws if the place cannot be held, which fails the test before its body runs.
struct HandoffEnds : ::testing::Test {
    void SetUp() override { EnsureTestRuntime(); }
    QTemporaryDir runtime;
    const HandoffPlace place = HoldHandoffPlace(*HeldFolder::Open(runtime.path()), "Quillmere II", "xcb", ":7").value();
    const QString socket = place.Path();
    QList<QStringList> received;
    // The receiver appends each list it is handed to received, in arrival order.
    HandoffListener::Receiver Record()
    {
        return [this](const QStringList& paths) { received << paths; };
    }
};

TEST_F(HandoffEnds, TheRunningProgramTakesEachListInOrder)
{
    {
        // The listener lives only inside this block, so the checks after it see what is left once
        // the listener is destroyed.
        HandoffListener listener(place, Record());
        ASSERT_TRUE(listener.Listening());
        EXPECT_EQ(ModeOf(QFileInfo(socket).path()), 0700);
        EXPECT_EQ(ModeOf(socket), 0600);
        EXPECT_EQ(HandOff(place, {"/tmp/one.qre", "/tmp/two words.qre"}), HandoffOutcome::Handed);
        // An empty list is still handed over and arrives as an empty entry.
        EXPECT_EQ(HandOff(place, {}), HandoffOutcome::Handed);
        ASSERT_TRUE(ProcessEventsUntil([&] { return received.size() == 2; }));
        EXPECT_EQ(received, (QList<QStringList>{{"/tmp/one.qre", "/tmp/two words.qre"}, {}}));
    }
    EXPECT_FALSE(QFileInfo::exists(socket)) << "the socket goes with its program";
    // With no socket left, the next start takes the place itself.
    EXPECT_EQ(HandOff(place, {"/tmp/one.qre"}), HandoffOutcome::Serve);
}

// A socket file nobody listens on counts the same as no socket, and a new listener binds over it.
TEST_F(HandoffEnds, AStaleSocketIsNoProgramAndIsReplaced)
{
    EXPECT_EQ(HandOff(place, {"/tmp/a.qre"}), HandoffOutcome::Serve) << "no socket at all";
    ASSERT_TRUE(LeaveStaleSocket(socket));
    EXPECT_EQ(HandOff(place, {"/tmp/a.qre"}), HandoffOutcome::Serve) << "a socket nobody listens on";
    HandoffListener listener(place, Record());
    ASSERT_TRUE(listener.Listening()) << "the stale socket was not replaced";
    EXPECT_EQ(HandOff(place, {"/tmp/a.qre"}), HandoffOutcome::Handed);
    ASSERT_TRUE(ProcessEventsUntil([&] { return received.size() == 1; }));
}

TEST_F(HandoffEnds, OneProgramServesTheSocket)
{
    // A second listener in the same place must fail, and its destruction must not remove the first
    // listener's socket.
    HandoffListener first(place, Record());
    ASSERT_TRUE(first.Listening());
    QList<QStringList> second;
    {
        HandoffListener later(place, [&](const QStringList& paths) { second << paths; });
        EXPECT_FALSE(later.Listening());
    }
    EXPECT_TRUE(QFileInfo::exists(socket)) << "a program that never served took the socket with it";
    EXPECT_EQ(HandOff(place, {"/tmp/a.qre"}), HandoffOutcome::Handed);
    ASSERT_TRUE(ProcessEventsUntil([&] { return received.size() == 1; }));
    EXPECT_TRUE(second.isEmpty());
}

// Starts at the same moment: one takes the lock and is still starting when
// another finds the lock taken and no one listening yet. That one waits for
// the listener and hands its files over.
TEST_F(HandoffEnds, AStartWaitsForTheProgramStillStarting)
{
    // The test takes the lock itself, as a start that has not yet begun to listen. FileOpenWatch
    // waits until the sender has opened the .lock file, so the listener starts only after the
    // sender found the lock taken. This forces the order the test is about.
    const int lock = TakeHandoffLock(place);
    ASSERT_GE(lock, 0);
    FileOpenWatch tried(socket + ".lock");
    std::future<HandoffOutcome> handed = std::async(std::launch::async,
                                                    [this] { return HandOffOrTakeOver(place, {"/tmp/a.qre"}, 30000); });
    ASSERT_TRUE(tried.AwaitOpened(30000)) << "the start did not try the lock";
    // The listener is given the lock descriptor already held, rather than taking the lock again.
    HandoffListener listener(place, lock, Record());
    ASSERT_TRUE(listener.Listening());
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return handed.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 35000));
    EXPECT_EQ(handed.get().Result, HandoffOutcome::Handed);
    ASSERT_TRUE(ProcessEventsUntil([&] { return received.size() == 1; }));
    EXPECT_EQ(received, (QList<QStringList>{{"/tmp/a.qre"}}));
}

// A program that holds the place but never answers (hung, or never listens):
// the start gives up after its time and is a game of its own.
TEST_F(HandoffEnds, AProgramThatDoesNotAnswerIsGivenUp)
{
    // With the lock held and a 200 ms patience, the sender neither takes over nor hands off. It
    // fails first with no socket file at all, then with a socket that listens but never accepts.
    const int lock = TakeHandoffLock(place);
    ASSERT_GE(lock, 0);
    EXPECT_EQ(HandOffOrTakeOver(place, {"/tmp/a.qre"}, 200).Result, HandoffOutcome::Alone) << "never listens";
    const int fd = ListeningSocket(socket);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(HandOffOrTakeOver(place, {"/tmp/a.qre"}, 200).Result, HandoffOutcome::Alone) << "never accepts";
    ::close(fd);
    ::close(lock);
}

// A program that cut the start off before answering (all its places were
// taken) is tried again.
TEST_F(HandoffEnds, AStartCutOffTriesAgain)
{
    // The first accepted connection is closed without an answer, which the sender must treat as
    // being cut off and connect again. The second connection gets the request and the single
    // accepted byte as its answer.
    const int lock = TakeHandoffLock(place);
    const int fd = ListeningSocket(socket);
    ASSERT_GE(fd, 0);
    std::future<HandoffOutcome> handed = std::async(std::launch::async,
                                                    [this] { return HandOffOrTakeOver(place, {"/tmp/a.qre"}, 30000); });
    ::close(AcceptWithin(fd, 30000));
    const int second = AcceptWithin(fd, 30000);
    const QByteArray message = ReceiveHandoffRequest(second);
    EXPECT_EQ(ParseHandoffRequest(message).Paths, QStringList{"/tmp/a.qre"});
    ::send(second, &kHandoffAccepted, 1, MSG_NOSIGNAL);
    EXPECT_EQ(handed.get().Result, HandoffOutcome::Handed);
    for (const int open : {second, fd, lock}) ::close(open);
}

// More files than one message holds go in several, in order; a path that
// no message can carry is named and left out, not a reason to start alone.
TEST_F(HandoffEnds, FilesGoInAsManyRequestsAsTheyNeed)
{
    // The overlong path comes first yet is only reported in Unsendable. The other kHandoffMaxPaths
    // + 1 paths arrive as two lists, max and then 1.
    HandoffListener listener(place, Record());
    ASSERT_TRUE(listener.Listening());
    const QString tooLong = QString::fromLatin1(LongPath(kHandoffMaxPathBytes + 1));
    const QStringList paths = Numbered(kHandoffMaxPaths + 1);
    HandoffOutcome outcome;
    EXPECT_EQ(HandOff(place, QStringList{tooLong} + paths, &outcome), HandoffOutcome::Handed);
    EXPECT_EQ(outcome.Unsendable, QStringList{tooLong});
    EXPECT_TRUE(outcome.NotTaken.isEmpty());
    ASSERT_TRUE(ProcessEventsUntil([&] { return received.size() == 2; }));
    EXPECT_EQ(received, (QList<QStringList>{paths.mid(0, kHandoffMaxPaths), paths.mid(kHandoffMaxPaths)}));
}

// The running program takes no more than may wait: a refused request ends
// the start with the files named as not taken, and nothing more is sent.
TEST_F(HandoffEnds, ARefusedRequestEndsTheStart)
{
    // The admission callback sees the count of each request, and false refuses it. Numbered(2 *
    // max + 1) is sent as max, max and 1. The first request brings admitted to max; the second
    // would make 2 * max, which exceeds max + 1 (for any max above 1), so it is refused. The
    // sender then stops, leaving all max + 1 remaining paths as NotTaken.
    qsizetype admitted = 0;
    HandoffListener listener(place, Record(), [&](qsizetype count) {
        if (admitted + count > kHandoffMaxPaths + 1) return false;
        admitted += count;
        return true;
    });
    ASSERT_TRUE(listener.Listening());
    const QStringList paths = Numbered(2 * kHandoffMaxPaths + 1);
    HandoffOutcome outcome;
    EXPECT_EQ(HandOff(place, paths, &outcome), HandoffOutcome::Handed) << "refused files are no second game";
    EXPECT_TRUE(outcome.Refused);
    EXPECT_EQ(outcome.NotTaken, paths.mid(kHandoffMaxPaths));
    EXPECT_EQ(received, (QList<QStringList>{paths.mid(0, kHandoffMaxPaths)}));
}

// Connections that send nothing hold every place the program serves at once:
// once their time is up a real start gets in, counted by the run-time clock
// rather than waited for.
TEST_F(HandoffEnds, SilentPeersDoNotKeepAStartOut)
{
    // The listener's run-time clock is driven by hand, so the silent peers' time runs out without
    // waiting in real time.
    ManualClock clock;
    HandoffListener listener(place, Record());
    ASSERT_TRUE(listener.Listening());
    // recv returning 0 means the listener closed its end. MSG_DONTWAIT keeps an open connection
    // with nothing to read from blocking, so that case returns -1 instead.
    const auto closedByListener = [](int fd) {
        char byte;
        return ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
    };
    std::vector<int> silent;
    for (int i = 0; i < kHandoffMaxPeers; ++i) silent.push_back(ConnectTo(socket));
    // A newcomer cut off at once: every place is taken.
    const int probe = ConnectTo(socket);
    ASSERT_GE(probe, 0);
    ASSERT_TRUE(ProcessEventsUntil([&] { return closedByListener(probe); }, 10000));
    ::close(probe);
    // Moving the clock 3 s ahead must take it past the time a silent peer may hold a place. Only
    // then can the real start below get in.
    clock.AddMicroseconds(3'000'000);
    EXPECT_EQ(HandOff(place, {"/tmp/a.qre"}), HandoffOutcome::Handed);
    ASSERT_TRUE(ProcessEventsUntil([&] { return received.size() == 1; }));
    for (const int fd : silent) {
        EXPECT_TRUE(ProcessEventsUntil([&] { return closedByListener(fd); })) << "a silent peer kept its place";
        ::close(fd);
    }
}

// With the player's box up, the files handed over wait; beyond what may
// wait a request is refused and the log says so, while a start without
// files still brings the program forward.
TEST_F(HandoffEnds, NoMoreFilesWaitThanMay)
{
    // While an application-modal box is shown, DeliverDocuments keeps handed files waiting instead
    // of opening them. RoomForHandedDocuments, as the admission rule, refuses whatever would
    // exceed kMaxDocumentsWaiting.
    DebugLogCapture log;
    QWidget box;
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &box);
    QStringList opened;
    const auto open = [&](const QString& path) { opened << path; };
    HandoffListener listener(
        place, [&](const QStringList& paths) { DeliverDocuments(paths, open); }, RoomForHandedDocuments);
    ASSERT_TRUE(listener.Listening());
    const QStringList waiting = Numbered(kMaxDocumentsWaiting);
    EXPECT_EQ(HandOff(place, waiting), HandoffOutcome::Handed);
    HandoffOutcome outcome;
    EXPECT_EQ(HandOff(place, {"/tmp/one more.qre"}, &outcome), HandoffOutcome::Handed);
    EXPECT_EQ(outcome.NotTaken, QStringList{"/tmp/one more.qre"});
    EXPECT_TRUE(outcome.Refused);
    EXPECT_TRUE(log.Contains(
        QStringLiteral("Refused 1 files handed over by another start: %1 are waiting").arg(kMaxDocumentsWaiting)))
        << log.Lines.join('\n').toStdString();
    // A request with no files needs no room, so it is accepted even while the waiting list is
    // full.
    EXPECT_EQ(HandOff(place, {}, &outcome), HandoffOutcome::Handed);
    EXPECT_TRUE(outcome.NotTaken.isEmpty());
    box.close();
    // Closing the box lets the waiting files open, in the order they were handed over, while the
    // refused one never opens.
    ASSERT_TRUE(ProcessEventsUntil([&] { return opened.size() == kMaxDocumentsWaiting; }, 10000));
    EXPECT_EQ(opened, waiting);
}

TEST_F(HandoffEnds, APeerOutsideTheRulesIsCutOffAndOpensNothing)
{
    HandoffListener listener(place, Record());
    ASSERT_TRUE(listener.Listening());
    QByteArray tooLong("qm-open1", 9);
    tooLong += LongPath(kHandoffMaxPathBytes + 2000);
    // Cases: text of another protocol, a relative path, bytes after the end, and a path 2000 bytes
    // over the limit that never ends.
    const QByteArray cases[] = {"GET / HTTP/1.1\r\n\r\n", Message({"relative.qre"}), Message({"/a"}) + "more", tooLong};
    for (const QByteArray& bytes : cases) {
        const int fd = ConnectTo(socket);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL), bytes.size());
        // Cut off: the connection ends without the answer.
        char answer = 0;
        // The blocking recv runs on another thread so this thread can run the event loop the
        // listener needs. A result of 0 or below means the connection ended without the answer
        // byte.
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
    EXPECT_EQ(HandOff(place, {"/tmp/welcome.qre"}), HandoffOutcome::Handed);
    ASSERT_TRUE(ProcessEventsUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, (QList<QStringList>{{"/tmp/welcome.qre"}}));
}

} // namespace
