/*
 * Tests how the runtime hands the files named at start to the registered application object. Open
 * comes first, then one OpenDocument per name, in order, once the event loop runs. Relative names
 * are made whole against the current folder, an empty name passes as it is, and bytes that are not
 * UTF-8 survive the round trip. Delivery waits while a modal window is up, and never nests inside
 * a box that one file raised. Each test registers its app before RunFrameworkInitialization and
 * clears the registration at the end.
 */
#include "platform/files/FolderItem.h"
#include "platform/files/LocalNames.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Runtime.h"
#include "support/QtPrinting.h"
#include "support/TestRuntime.h"

#include <QDialog>
#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
// Records each event as a line, so a test can compare both order and paths in one equality.
class RecordingApp : public Application {
public:
    void Event_Open() override { events << "Open"; }
    void Event_OpenDocument(const FolderItemPtr& item) override { events << "OpenDocument " + item->NativePath(); }
    QStringList events;
};

// Each file it is handed is reported in a modal box of its own, as a file
// that holds no game is; the box is dismissed once the loop has served what
// was waiting when it came up.
class BoxPerFileApp : public Application {
public:
    void Event_OpenDocument(const FolderItemPtr& item) override
    {
        const QString name = item->Name();
        events << "box up: " + name;
        QDialog box;
        box.setModal(true);
        // Because the timer is tied to the box, it fires inside exec's own loop and is dropped if
        // the box goes first.
        QTimer::singleShot(0, &box, [&] {
            events << "box down: " + name;
            box.done(0);
        });
        // exec runs a nested loop. The test checks that the second file is not delivered inside
        // it.
        box.exec();
    }
    QStringList events;
};
} // namespace

TEST(Runtime, CommandLineFilesArriveAsOpenDocumentAfterOpenInOrder)
{
    EnsureTestRuntime();
    RecordingApp app;
    RuntimeRegisterAppObject(&app);
    RunFrameworkInitialization(nullptr, {"saved game.qre", "/tmp/other.qre"});
    // Initialization only queues the events, so they arrive later, in ProcessEventsUntil.
    EXPECT_TRUE(app.events.isEmpty()) << "nothing is raised before the loop runs";
    ASSERT_TRUE(ProcessEventsUntil([&] { return app.events.size() == 3; }));
    EXPECT_EQ(app.events, (QStringList{"Open", "OpenDocument " + QDir::currentPath() + "/saved game.qre",
                                       "OpenDocument /tmp/other.qre"}));
    RuntimeRegisterAppObject(nullptr);
}

TEST(Runtime, NamesThatNameNoFileStillArriveAndEveryNameKeepsItsBytes)
{
    EnsureTestRuntime();
    RecordingApp app;
    RuntimeRegisterAppObject(&app);
    const QString notUTF8 = LocalNames::FromBytes("/tmp/caf\xe9 \xff.qre");
    RunFrameworkInitialization(nullptr, {"", " ", "nothing here.qre", notUTF8});
    ASSERT_TRUE(ProcessEventsUntil([&] { return app.events.size() == 5; }));
    // The empty name stays empty, while " " is made whole like any relative name.
    EXPECT_EQ(app.events,
              (QStringList{"Open", "OpenDocument ", "OpenDocument " + QDir::currentPath() + "/ ",
                           "OpenDocument " + QDir::currentPath() + "/nothing here.qre", "OpenDocument " + notUTF8}));
    // mid(13) strips "OpenDocument " (12 letters plus the space) to leave the bare path.
    EXPECT_EQ(LocalNames::ToBytes(app.events.last().mid(13)), QByteArray("/tmp/caf\xe9 \xff.qre"));
    RuntimeRegisterAppObject(nullptr);
}

TEST(Runtime, FilesHandedOverOneAfterAnotherAreOpenedInTurnNotInsideTheFirstFilesBox)
{
    EnsureTestRuntime();
    BoxPerFileApp app;
    RuntimeRegisterAppObject(&app);
    RunFrameworkInitialization(nullptr, {"/tmp/first.qre", "/tmp/second.qre"});
    ASSERT_TRUE(ProcessEventsUntil([&] { return app.events.size() == 4; }));
    EXPECT_EQ(app.events,
              (QStringList{"box up: first.qre", "box down: first.qre", "box up: second.qre", "box down: second.qre"}));
    RuntimeRegisterAppObject(nullptr);
}

TEST(Runtime, FilesHandedOverWhileAModalWindowIsUpWaitForItToGo)
{
    EnsureTestRuntime();
    RecordingApp app;
    RuntimeRegisterAppObject(&app);
    QDialog box;
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    RunFrameworkInitialization(nullptr, {"/tmp/first.qre", "/tmp/second.qre"});
    bool looked = false;
    // Queued behind the files' delivery: by now they would have been opened.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            EXPECT_EQ(app.events, QStringList{"Open"}) << "opened under the modal window";
            looked = true;
            // Hiding the box releases the held files, which the wait below expects.
            box.hide();
        });
    });
    // Waiting on looked as well ensures the check under the modal window actually ran.
    ASSERT_TRUE(ProcessEventsUntil([&] { return looked && app.events.size() == 3; }));
    EXPECT_EQ(app.events, (QStringList{"Open", "OpenDocument /tmp/first.qre", "OpenDocument /tmp/second.qre"}));
    RuntimeRegisterAppObject(nullptr);
}
