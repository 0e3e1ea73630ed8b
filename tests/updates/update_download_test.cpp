// The installer download and its hand-off, against the local server.
#include "update_fixture.h"

#include "platform/files/FolderItem.h"
#include "storage/LeftTempFiles.h"
#include "storage/TempFiles.h"
#include "support/FileContents.h"
#include "support/FileSystemFakes.h"
#include "support/NetworkFakes.h"
#include "support/TemporaryFolderScope.h"
#include "support/UserChild.h"
#include "updates/UpdateDownload.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class DownloadTest : public UpdateTest {
protected:
    // The display after each change, and the window's close.
    std::vector<DownloadDisplay> shown;
    // Records what the download asks of the outside world, such as "tell ...", "save", "reveal
    // ...", "web ..." and "quit 0", one string each.
    RecordingSteps steps;
    TemporaryFolderScope temp;
    // The callbacks capture this and use shown and steps, which are declared earlier and so are
    // built before download and destroyed after it.
    UpdateDownload download{[this] { shown.push_back(download.Display()); },
                            [this] { steps.Calls << QStringLiteral("close"); }};

    // Only files are listed, so the count covers what downloads leave in the temporary folder.
    QStringList TempFiles() const { return QDir(temp.Path()).entryList(QDir::Files); }
    // What every save does to the temporary folder, here a minute and more
    // after the file at path was last touched.
    void SaveAMinuteAfter(const QString& path) const
    {
        // On failure, ASSERT_TRUE returns only from this helper; the test is marked failed but the
        // caller keeps running.
        ASSERT_TRUE(AgeFile(path, 120));
        // The same tidy-up that every save runs on the temporary folder.
        FolderItemExtension::RemoveLeftTempFiles(HeldFolder::Open(temp.Path()));
    }
    QString Caption() const { return download.Display().ButtonCaption; }

    // Presses Download and waits until the download has settled.
    void DownloadFrom(const QString& path) { DownloadFrom(path, download); }
    // Settled means the caption is no longer kStop (failed, stopped or finished) or the status
    // reads "Download Complete"; the wait gives up after 10000 ms.
    void DownloadFrom(const QString& path, UpdateDownload& d)
    {
        d.DownloadURL = server.URL(path);
        d.Press();
        ASSERT_TRUE(ProcessEventsUntil(
            [&] {
                return d.Display().ButtonCaption != UpdateDownload::kStop
                       || d.Display().StatusText == QLatin1String("Download Complete");
            },
            10000));
    }
};

TEST_F(DownloadTest, AChunkedInstallerShowsItsShareAndEndsReadyToHandOff)
{
    const QByteArray installer(1000, 'i');
    // The pieces should come 300 bytes at a time, which is why the only shares allowed below are
    // 30, 60, 90 and 100: 300, 600, 900 and 1000 of 1000 bytes; pieces may arrive together, so not
    // every share has to appear.
    TestReply reply = TestReply::Trickle(installer, 300, 5);
    reply.Headers.append(qMakePair(QByteArray("Content-Length"), QByteArray("1000")));
    reply.Framing = TestReply::BodyFraming::NoLength; // the length header alone, the body in pieces
    server.Route("/files/Setup.exe", reply);
    // The query string is not part of the final name, which stays Setup.exe.
    DownloadFrom(QStringLiteral("/files/Setup.exe?build=7"));
    EXPECT_EQ(Caption(), UpdateDownload::kQuitAndInstall);
    EXPECT_EQ(download.FinalFileName(), QStringLiteral("Setup.exe"));
    // The first display comes before any byte, at a maximum of 0 with no amount yet.
    EXPECT_EQ(shown.front().StatusText, QStringLiteral("Connecting..."));
    EXPECT_EQ(shown.front().ProgressMaximum, 0);
    std::vector<qint64> shares;
    for (const DownloadDisplay& d : shown)
        if (d.StatusText == QLatin1String("Downloading...")) {
            EXPECT_EQ(d.ProgressMaximum, 100);
            shares.push_back(d.ProgressValue);
        }
    ASSERT_FALSE(shares.empty());
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    EXPECT_EQ(shares.back(), 100);
    for (qint64 share : shares) EXPECT_TRUE(share == 30 || share == 60 || share == 90 || share == 100) << share;
    const DownloadDisplay& done = download.Display();
    EXPECT_EQ(done.StatusText, QStringLiteral("Download Complete"));
    EXPECT_FALSE(done.WheelVisible);
    QFile file(download.DownloadedFile()->NativePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), installer);
    // Only the owner may read what is about to be handed on.
    EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
}

TEST_F(DownloadTest, WithoutALengthTheBarRunsWithoutAnAmount)
{
    TestReply reply = TestReply::Trickle(QByteArray(500, 'x'), 100, 5);
    server.Route("/Setup", reply);
    DownloadFrom(QStringLiteral("/Setup"));
    EXPECT_EQ(Caption(), UpdateDownload::kQuitAndInstall);
    bool sawDownloading = false;
    for (const DownloadDisplay& d : shown)
        if (d.StatusText == QLatin1String("Downloading...")) {
            sawDownloading = true;
            // With no length known, every "Downloading..." display keeps the maximum at 0.
            EXPECT_EQ(d.ProgressMaximum, 0);
        }
    EXPECT_TRUE(sawDownloading);
}

TEST_F(DownloadTest, RedirectsAreFollowedFromTheAddressThatAnsweredAndLimited)
{
    server.Route("/a", TestReply::Redirect("/b/"));
    // The first redirect gives a path and the second a full address; the final name is expected
    // with %20 decoded to a space.
    server.Route("/b/", TestReply::Redirect("http://" + server.HostAndPort().toLatin1() + "/final/Game%20Setup.exe"));
    server.Route("/final/Game%20Setup.exe", TestReply::Text(200, "bytes"));
    DownloadFrom(QStringLiteral("/a"));
    EXPECT_EQ(Caption(), UpdateDownload::kQuitAndInstall);
    EXPECT_EQ(download.FinalFileName(), QStringLiteral("Game Setup.exe"));
    // Only the final reply's file remains; the files of the redirect replies are gone.
    EXPECT_EQ(TempFiles().size(), 1u) << "the redirects' files are gone";
    ASSERT_EQ(server.Requests.size(), 3u);

    const struct {
        const char* name;
        QByteArray first;
    } failures[] = {{"no Location", "/nowhere"}, {"a loop", "/loop"}};
    server.Route("/nowhere", TestReply::Redirect(""));
    server.Route("/loop", TestReply::Redirect("/loop"));
    for (const auto& c : failures) {
        SCOPED_TRACE(c.name);
        steps.Calls.clear();
        // With null callbacks the download still reports through the steps recorder, as the
        // expected "tell Redirect Failed" shows.
        UpdateDownload fresh(nullptr, nullptr);
        fresh.DownloadURL = server.URL(QString::fromLatin1(c.first));
        fresh.Press();
        ASSERT_TRUE(
            ProcessEventsUntil([&] { return fresh.Display().ButtonCaption == UpdateDownload::kDownload; }, 10000));
        EXPECT_EQ(steps.Calls, QStringList{QStringLiteral("tell Redirect Failed")});
    }
    // The bound is the 3 earlier requests, 1 for /nowhere, and 1 + kMaximumRedirects for the loop,
    // its first request and every redirect followed.
    EXPECT_LE(server.Requests.size(), 3u + 1u + 1u + UpdateDownload::kMaximumRedirects);
    // The one file left is the earlier successful download; the two failures added none.
    EXPECT_EQ(TempFiles().size(), 1u) << "failed downloads leave nothing behind";
}

TEST_F(DownloadTest, FailuresReturnToIdleSayWhyAndLeaveNoFile)
{
    ShortTimeouts shortSeconds;
    download.Socket().MinimumBytesPerSecond = 0; // the stall meets the idle time-out alone
    TestReply stall = TestReply::Text(200, QByteArray(1000, 'x'));
    // The reply stops after 200 of its 1000 bytes, so only the idle time-out can end it.
    stall.StallAfter = 200;
    server.Route("/stall", stall);
    // A redirect to a file: address must be refused and not followed.
    server.Route("/unsafe", TestReply::Redirect("file:///etc/passwd"));
    HttpsTestServer untrusted(false);
    const struct {
        const char* name;
        QString url;
        QString told;
    } cases[] = {
        {"stalled", server.URL(QStringLiteral("/stall")), QStringLiteral("tell Error: The connection timed out.")},
        {"untrusted", untrusted.URL(QStringLiteral("/Setup.exe")), QStringLiteral("tell Error: ")},
        {"not a web address", server.URL(QStringLiteral("/unsafe")), QStringLiteral("tell Error: Only secure")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        steps.Calls.clear();
        download.DownloadURL = c.url;
        download.Press();
        // Each case ends back at Download with exactly one report, the bar and status hidden and
        // no temporary file.
        ASSERT_TRUE(ProcessEventsUntil([&] { return Caption() == UpdateDownload::kDownload; }, 10000));
        ASSERT_EQ(steps.Calls.size(), 1);
        EXPECT_TRUE(steps.Calls[0].startsWith(c.told)) << steps.Calls[0].toStdString();
        EXPECT_FALSE(download.Display().ProgressVisible);
        EXPECT_FALSE(download.Display().StatusVisible);
        EXPECT_TRUE(TempFiles().isEmpty());
    }
    // The untrusted server got no request.
    EXPECT_TRUE(untrusted.Requests.empty());
}

TEST_F(DownloadTest, ALimitOrAShortDiskEndsTheDownloadWithItsReasonAndNoFile)
{
    ShortTimeouts shortSeconds;
    FakeVolumes volumes;
    InjectedFileFaults faults;
    server.Route("/Setup.exe", TestReply::Large(5000));
    server.Route("/slow.exe", TestReply::Trickle(QByteArray(2000, 's'), 1, 30));
    const struct {
        const char* name;
        QString path;
        std::function<void()> arrange;
        QString told;
    } cases[] = {
        {"over the size cap", QStringLiteral("/Setup.exe"), [&] { download.Socket().MaximumFileBytes = 4000; },
         QStringLiteral("tell Error: The reply is larger than 4000 bytes.")},
        {"larger than the free space", QStringLiteral("/Setup.exe"),
         [&] { volumes.FreeSpace = [](const QString&) { return qint64(100); }; },
         QStringLiteral(
             "tell Error: There is not enough space on the disk for the download (5000 bytes needed, 100 free).")},
        {"the disk fills", QStringLiteral("/Setup.exe"),
         [&] {
             faults.Fault = [](IOErrors::Step step, const QString&) {
                 // Only writes fail, with ENOSPC, so the file can be made but the disk seems full;
                 // this message has no byte counts, unlike the free-space case.
                 return step == IOErrors::Step::Write ? ENOSPC : 0;
             };
         },
         QStringLiteral("tell Error: There is not enough space on the disk for the download.")},
        {"slower than the floor", QStringLiteral("/slow.exe"), [&] { download.Socket().RateWindowSeconds = 10; },
         QStringLiteral("tell Error: The download was slower than 1024 bytes a second for 10 seconds.")},
    };
    HTTPSocketTPX& socket = download.Socket();
    // The cases share this socket, so its limits are saved here and set back after every case.
    const qint64 cap = socket.MaximumFileBytes, window = socket.RateWindowSeconds;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        steps.Calls.clear();
        c.arrange();
        DownloadFrom(c.path);
        // Faults, free space and limits are reset right after the download, before the checks, so
        // each case starts from the defaults even when an earlier one failed.
        faults.Fault = nullptr;
        volumes.FreeSpace = nullptr;
        socket.MaximumFileBytes = cap;
        socket.RateWindowSeconds = window;
        EXPECT_EQ(Caption(), UpdateDownload::kDownload);
        EXPECT_EQ(steps.Calls, QStringList{c.told});
        EXPECT_TRUE(TempFiles().isEmpty()) << "the partial file is deleted";
    }
}

TEST_F(DownloadTest, StopEndsTheTransferSilentlyAndAnErrorPageIsAnError)
{
    server.Route("/slow", TestReply::Trickle(QByteArray(2000, 's'), 100, 40));
    download.DownloadURL = server.URL(QStringLiteral("/slow"));
    download.Press();
    ASSERT_TRUE(
        ProcessEventsUntil([&] { return download.Display().StatusText == QLatin1String("Downloading..."); }, 10000));
    // The second press stops the transfer; the caption is back to Download at once, with nothing
    // told and no file left.
    download.Press(); // "Stop"
    EXPECT_EQ(Caption(), UpdateDownload::kDownload);
    EXPECT_TRUE(steps.Calls.isEmpty());
    EXPECT_TRUE(TempFiles().isEmpty());
    const size_t changes = shown.size();
    // The predicate is never true, so this waits the full 200 ms to let anything late arrive.
    ProcessEventsUntil([] { return false; }, 200);
    EXPECT_EQ(shown.size(), changes) << "nothing arrives after the stop";

    // An error page is neither "Download Complete" nor the installer.
    server.Route("/missing", TestReply::Text(404, "Not here"));
    // A 404 body must not count as the installer: there is no downloaded file and one error is
    // told.
    DownloadFrom(QStringLiteral("/missing"));
    EXPECT_EQ(Caption(), UpdateDownload::kDownload);
    EXPECT_EQ(steps.Calls, QStringList{QStringLiteral("tell Error: The server answered with status 404.")});
    EXPECT_FALSE(download.DownloadedFile());
    EXPECT_TRUE(TempFiles().isEmpty());
}

TEST_F(DownloadTest, WithoutAnAddressTheMakersSiteOpens)
{
    // With no DownloadURL the press opens the site at the server's address and closes the window,
    // with no transfer.
    download.Press();
    EXPECT_EQ(steps.Calls, (QStringList{QStringLiteral("web https://") + server.HostAndPort() + QStringLiteral("/"),
                                        QStringLiteral("close")}));
    EXPECT_TRUE(TempFiles().isEmpty());
}

TEST_F(DownloadTest, TheHandOffMovesTheFileUnderAFreeNameShowsItAndQuits)
{
    HomeScope home;
    QDir(home.Path()).mkpath(QStringLiteral("Downloads"));
    // Setup.exe and Setup2.exe already exist in Downloads, so the first free name is Setup3.exe.
    for (const char* taken : {"Setup.exe", "Setup2.exe"}) {
        QFile f(home.Path() + QStringLiteral("/Downloads/") + QLatin1String(taken));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    server.Route("/Setup.exe", TestReply::Text(200, "installer"));
    DownloadFrom(QStringLiteral("/Setup.exe"));
    ASSERT_EQ(Caption(), UpdateDownload::kQuitAndInstall);
    download.Press();
    const QString target = home.Path() + QStringLiteral("/Downloads/Setup3.exe");
    ASSERT_EQ(steps.Calls.size(), 5);
    // The window closes first, then comes the save, then the reveal; the message telling the saved
    // path follows, and the quit comes last.
    EXPECT_EQ(steps.Calls.mid(0, 3),
              (QStringList{QStringLiteral("close"), QStringLiteral("save"), QStringLiteral("reveal Setup3.exe")}));
    EXPECT_TRUE(steps.Calls[3].startsWith(QStringLiteral("tell The update was saved as \"") + target));
    EXPECT_EQ(steps.Calls[4], QStringLiteral("quit 0"));
    QFile moved(target);
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), QByteArray("installer"));
    EXPECT_TRUE(TempFiles().isEmpty());
}

TEST_F(DownloadTest, AMoveAcrossFileSystemsCopiesAndAFailedMoveNeverQuits)
{
    HomeScope home; // no Downloads, no desktop, no documents: the home folder itself
    server.Route("/Setup.exe", TestReply::Text(200, "installer"));
    int copyError = 0;
    InjectedFileFaults faults([&](IOErrors::Step step, const QString& path) {
        // Every link step fails with EXDEV, as a move across file systems would, so the hand-off
        // has to copy.
        if (step == IOErrors::Step::Link) return EXDEV;
        // copyError is read through the reference, so setting it later changes what copies and
        // writes under the home folder meet.
        if ((step == IOErrors::Step::Copy || step == IOErrors::Step::Write) && path.startsWith(home.Path()))
            return copyError;
        return 0;
    });
    DownloadFrom(QStringLiteral("/Setup.exe"));
    download.Press();
    EXPECT_EQ(ReadFileContents(home.Path() + QStringLiteral("/Setup.exe")), QByteArray("installer"));
    EXPECT_EQ(steps.Calls.last(), QStringLiteral("quit 0"));
    EXPECT_TRUE(TempFiles().isEmpty());

    steps.Calls.clear();
    UpdateDownload second(nullptr, [&] { steps.Calls << QStringLiteral("close"); });
    DownloadFrom(QStringLiteral("/Setup.exe"), second);
    // Set only after the second download finished, so only its hand-off meets the full disk.
    copyError = ENOSPC;
    second.Press();
    faults.Fault = nullptr;
    ASSERT_EQ(steps.Calls.size(), 1);
    EXPECT_TRUE(steps.Calls[0].startsWith(QStringLiteral("tell The update could not be moved")))
        << steps.Calls[0].toStdString();
    EXPECT_EQ(second.Display().ButtonCaption, UpdateDownload::kQuitAndInstall);
    // The failed copy takes away what it wrote and nothing else.
    EXPECT_FALSE(QFile::exists(home.Path() + QStringLiteral("/Setup2.exe")));
    EXPECT_EQ(ReadFileContents(home.Path() + QStringLiteral("/Setup.exe")), QByteArray("installer"));
    // The failure keeps the downloaded file and the Quit and Install caption, so the player can
    // try again.
    EXPECT_TRUE(second.DownloadedFile()->Exists());
    EXPECT_TRUE(log.Contains(QStringLiteral("Failed to move ")));
}

TEST_F(DownloadTest, ANameTakenDuringTheHandOffStaysAndTheNextFreeNameServes)
{
    // Another program (a browser saving an installer of the same name) puts
    // a file at the name just as the download is moved or copied there.
    HomeScope home;
    const QString downloads = home.Path() + QStringLiteral("/Downloads");
    QDir().mkpath(downloads);
    server.Route("/Setup.exe", TestReply::Text(200, "installer"));
    const struct {
        const char* name;
        int moveError;
    } cases[] = {{"the same file system", 0}, {"another file system", EXDEV}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The Downloads folder is emptied between cases, so Setup.exe is free again.
        for (const QString& name : QDir(downloads).entryList(QDir::Files)) QFile::remove(downloads + u'/' + name);
        steps.Calls.clear();
        UpdateDownload fresh(nullptr, nullptr);
        DownloadFrom(QStringLiteral("/Setup.exe"), fresh);
        ASSERT_EQ(fresh.Display().ButtonCaption, UpdateDownload::kQuitAndInstall);
        const QString taken = downloads + QStringLiteral("/Setup.exe");
        // At the first link into Downloads the fault writes a file at the target name, then
        // returns the case's error: 0 lets the link go ahead, EXDEV forces a copy.
        InjectedFileFaults faults([&](IOErrors::Step step, const QString& path) {
            if (step != IOErrors::Step::Link) return 0;
            if (path == taken && !QFile::exists(taken)) WriteFileContents(taken, "the browser's");
            return c.moveError;
        });
        fresh.Press();
        EXPECT_EQ(ReadFileContents(taken), QByteArray("the browser's"));
        // The hand-off leaves the other file alone and moves on to the next free name.
        EXPECT_EQ(ReadFileContents(downloads + QStringLiteral("/Setup2.exe")), QByteArray("installer"));
        ASSERT_FALSE(steps.Calls.isEmpty());
        EXPECT_EQ(steps.Calls.last(), QStringLiteral("quit 0"));
        EXPECT_TRUE(TempFiles().isEmpty());
    }
}

// Another process renames the download's temporary file away and puts
// something of its own at the name: another user's program just before the
// hand-off, or a link to a file of the player's as soon as the file appears
// (before anything is written). The download is written and handed off
// through the file made for it alone: the player's file stays as it was, and
// what stands at the name is neither moved nor removed.
TEST_F(DownloadTest, WhateverTakesTheTemporaryNameTheDownloadItselfIsHandedOff)
{
    // Giving the planted file to another user needs root; other users skip the test.
    if (::geteuid() != 0) GTEST_SKIP() << "another user's file needs root to be planted";
    HomeScope home;
    const QString downloads = home.Path() + QStringLiteral("/Downloads");
    const QString precious = home.Path() + QStringLiteral("/Documents/precious.txt");
    server.Route("/Setup.exe", TestReply::Text(200, "installer"));
    // Puts what at the download's temporary name, the file moving aside.
    const auto takeName = [](const QString& path, const std::function<bool(const QString&)>& what) {
        return QFile::rename(path, path + QStringLiteral(".aside")) && what(path);
    };
    // The script is made executable, then given to another user.
    const auto theirProgram = [](const QString& path) {
        return WriteFileContents(path, "#!/bin/sh\necho theirs\n")
               && ::chmod(QFile::encodeName(path).constData(), 0755) == 0 && GiveTo(path, AnotherUser());
    };
    const auto linkToPrecious = [&](const QString& path) { return QFile::link(precious, path); };
    const struct {
        const char* name;
        bool asItAppears; // else once the download is complete
        std::function<bool(const QString&)> what;
        QByteArray left; // what the name holds afterwards
    } cases[] = {
        {"another user's program before the hand-off", false, theirProgram, "#!/bin/sh\necho theirs\n"},
        {"a link to the player's file as the file appears", true, linkToPrecious, "precious"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir(downloads).removeRecursively() && QDir().mkpath(downloads));
        ASSERT_TRUE(WriteFileContents(precious, "precious"));
        steps.Calls.clear();
        QString taken;
        // The first step on the temporary file that finds it standing there.
        InjectedFileFaults faults([&](IOErrors::Step, const QString& path) {
            // Only the as-it-appears case acts, once, on a regular non-link file in the temporary
            // folder, which is the download's file as soon as it is made.
            if (c.asItAppears && taken.isEmpty() && QFileInfo(path).dir() == QDir(temp.Path())
                && QFileInfo(path).isFile() && !QFileInfo(path).isSymLink() && takeName(path, c.what))
                taken = path;
            return 0;
        });
        UpdateDownload fresh(nullptr, [&] { steps.Calls << QStringLiteral("close"); });
        DownloadFrom(QStringLiteral("/Setup.exe"), fresh);
        ASSERT_EQ(fresh.Display().ButtonCaption, UpdateDownload::kQuitAndInstall)
            << steps.Calls.join(u'|').toStdString();
        // In the other case the name is taken after the download has finished, just before the
        // hand-off.
        if (!c.asItAppears && takeName(fresh.DownloadedFile()->NativePath(), c.what))
            taken = fresh.DownloadedFile()->NativePath();
        ASSERT_FALSE(taken.isEmpty());
        fresh.Press();

        EXPECT_EQ(ReadFileContents(precious), QByteArray("precious"));
        const QString placed = downloads + QStringLiteral("/Setup.exe");
        // QDir::System also lists links whose target is gone, so any link left in Downloads would
        // show up here.
        EXPECT_EQ(QDir(downloads).entryList(QDir::Files | QDir::System), QStringList{QStringLiteral("Setup.exe")});
        EXPECT_FALSE(QFileInfo(placed).isSymLink());
        EXPECT_EQ(ReadFileContents(placed), QByteArray("installer"));
        // The placed file belongs to this process's user, not to the planted file's owner.
        EXPECT_EQ(QFileInfo(placed).ownerId(), ::geteuid());
        ASSERT_EQ(steps.Calls.size(), 5) << steps.Calls.join(u'|').toStdString();
        EXPECT_TRUE(steps.Calls[3].startsWith(QStringLiteral("tell The update was saved as \"") + placed));
        EXPECT_EQ(ReadFileContents(taken), c.left) << "what took the name stays";
    }
}

TEST_F(DownloadTest, ASaveAMinuteLaterLeavesTheDownloadForItsHandOff)
{
    // Every save tidies the temporary folder of files named like its own
    // that were left untouched for a minute: the finished download waiting
    // for the player, or a partial one whose server paused.
    HomeScope home;
    const QString downloads = home.Path() + QStringLiteral("/Downloads");
    QDir().mkpath(downloads);
    const QByteArray installer(400, 's');
    const struct {
        const char* name;
        QString path;
        bool midway;
    } cases[] = {{"finished", QStringLiteral("/Finished.exe"), false},
                 {"paused midway", QStringLiteral("/Paused.exe"), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.Route(c.path.toLatin1(), TestReply::Trickle(installer, 40, 5));
        steps.Calls.clear();
        bool saved = false;
        UpdateDownload* downloading = nullptr;
        // Saved at the first piece, while the rest is still to come.
        UpdateDownload fresh(
            [&] {
                // Only in the midway case, once, and only when the status has reached
                // "Downloading..."; downloading has been set by then because the transfer starts
                // in DownloadFrom.
                if (!c.midway || saved || downloading->Display().StatusText != QLatin1String("Downloading...")) return;
                saved = true;
                SaveAMinuteAfter(downloading->DownloadedFile()->NativePath());
            },
            nullptr);
        downloading = &fresh;
        DownloadFrom(c.path, fresh);
        ASSERT_EQ(fresh.Display().ButtonCaption, UpdateDownload::kQuitAndInstall);
        EXPECT_EQ(saved, c.midway);
        // The finished case ages its file and tidies after it has completed.
        if (!c.midway) SaveAMinuteAfter(fresh.DownloadedFile()->NativePath());
        fresh.Press();
        ASSERT_FALSE(steps.Calls.isEmpty());
        EXPECT_EQ(steps.Calls.last(), QStringLiteral("quit 0")) << steps.Calls.join(u'|').toStdString();
        // c.path starts with a slash, so this names the file placed in Downloads.
        EXPECT_EQ(ReadFileContents(downloads + c.path), installer);
    }

    // A download the program no longer holds (it crashed) is a left-over like any other.
    server.Route("/Setup.exe", TestReply::Text(200, "installer"));
    QString left;
    {
        // The download is dropped at the end of this block, but its file stays, as the next assert
        // requires.
        UpdateDownload abandoned(nullptr, nullptr);
        DownloadFrom(QStringLiteral("/Setup.exe"), abandoned);
        left = abandoned.DownloadedFile()->NativePath();
    }
    ASSERT_TRUE(QFile::exists(left));
    SaveAMinuteAfter(left);
    // Once no download holds it, the aged file is removed like any other left-over.
    EXPECT_FALSE(QFile::exists(left));
}

TEST_F(DownloadTest, AnAddressWithoutANameGivesTheFileTheProductAndVersion)
{
    HomeScope home;
    QDir(home.Path()).mkpath(QStringLiteral("Downloads"));
    // The address ends in a slash and gives no name, so the name comes from product, version and
    // the reply's type: this type gives .deb.
    server.Route("/latest/", TestReply::Text(200, "installer", "application/vnd.debian.binary-package"));
    download.Version = QStringLiteral("2.0.4");
    DownloadFrom(QStringLiteral("/latest/"));
    ASSERT_EQ(Caption(), UpdateDownload::kQuitAndInstall);
    EXPECT_EQ(download.FinalFileName(), QStringLiteral("Quillmere II 2.0.4 Setup.deb"));
    download.Press();
    EXPECT_EQ(ReadFileContents(home.Path() + QStringLiteral("/Downloads/Quillmere II 2.0.4 Setup.deb")),
              QByteArray("installer"));
}

TEST_F(DownloadTest, AMissingTemporaryFolderDoesNotStopTheDownload)
{
    HomeScope home;
    // The scope names a folder that is removed at once, so the download has to manage without it.
    TemporaryFolderScope gone; // TMPDIR names a folder that was cleaned away
    ASSERT_TRUE(QDir(gone.Path()).removeRecursively());
    server.Route("/Setup.exe", TestReply::Text(200, "installer"));
    DownloadFrom(QStringLiteral("/Setup.exe"));
    ASSERT_EQ(Caption(), UpdateDownload::kQuitAndInstall) << steps.Calls.join(u'|').toStdString();
    download.Press();
    // With no Downloads folder in this home, the file lands in the home folder itself.
    EXPECT_EQ(ReadFileContents(home.Path() + QStringLiteral("/Setup.exe")), QByteArray("installer"));
    EXPECT_EQ(steps.Calls.last(), QStringLiteral("quit 0"));
}

TEST_F(DownloadTest, AFileThatVanishedBeforeTheHandOffIsReported)
{
    server.Route("/Setup.exe", TestReply::Text(200, "installer"));
    DownloadFrom(QStringLiteral("/Setup.exe"));
    // Removing the file leaves the download claiming a file that is no longer there.
    QFile::remove(download.DownloadedFile()->NativePath());
    download.Press();
    // Two reports are told, and the caption goes back to Download so the player can start again.
    EXPECT_EQ(steps.Calls, (QStringList{QStringLiteral("tell Missing File"),
                                        QStringLiteral("tell File failed to be downloaded.\n\nPlease try again.")}));
    EXPECT_EQ(Caption(), UpdateDownload::kDownload);
}

} // namespace
