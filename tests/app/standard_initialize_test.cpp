// The second start-up step and the last one.
#include "app/App.h"
#include "app/MenuAccessors.h"
#include "app/MenuBarMain.h"
#include "app/Startup.h"
#include "app/startup_fixture.h"
#include "core/GlobalMethods.h"
#include "platform/files/FolderItem.h"
#include "platform/files/OwnFolder.h"
#include "platform/files/Volume.h"
#include "platform/runtime/Runtime.h"
#include "platform/registry/RegistryDatabase.h"
#include "platform/registry/RegistryItem.h"
#include "storage/CorePreferences.h"
#include "storage/PreferenceMemory.h"
#include "support/DebugLogCapture.h"
#include "support/SqliteDiskFaults.h"
#include "support/TestRuntime.h"
#include "support/UserChild.h"
#include "updates/UpdateClients.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// One string is built per Help menu item: its name, then a space and the command key if it has
// one, then the quoted text unless the item is a divider. For example, "HelpHelp Ctrl-H
// \"Quillmere II Help\"" for an item and "HelpDividerSection1" for a divider.
QStringList HelpMenu()
{
    QStringList entries;
    const MenuItemPtr help = MenuBarMain()->Child("HelpMenu");
    for (int i = 0; i < help->Count(); ++i) {
        const MenuItemPtr item = help->Item(i);
        entries << item->Name() + (item->CommandKey().isEmpty() ? QString() : " " + item->CommandKey())
                       + (item->IsDivider() ? QString() : " \"" + item->Text() + "\"");
    }
    return entries;
}

// The expected message must match character for character, including the volume name "System" that
// the free-space test gives the boot volume.
const QString kFreeSpace = QStringLiteral(
    "A minium of 100 MB of free hard drive space is required on the startup disk \"System\" to use Quillmere II."
    "\n\nPlease free up disk space and try again.");
} // namespace

// After the base set-up, each test gets a newly made StartupOptionsTPX, so option changes in one
// test do not reach the next.
class StandardInitialize : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        Startup::xStartupOptions = std::make_shared<StartupOptionsTPX>();
    }
};

// A run that passes shows no message and loads the preferences. The Help menu is left with five
// items and three dividers in this order, and the help item's text no longer holds its "^0"
// placeholder.
TEST_F(StandardInitialize, ASuccessfulRunLoadsThePreferencesAndSetsUpTheHelpMenu)
{
    EXPECT_TRUE(Startup::StandardInitialize());
    EXPECT_TRUE(boxes.Messages.isEmpty());
    EXPECT_TRUE(CorePreferences::PrefsLoaded);
    EXPECT_TRUE(GlobalMethods::xHomeStatic);
    EXPECT_EQ(HelpMenu(), (QStringList{"HelpHelp Ctrl-H \"Quillmere II Help\"", "HelpReportaBug \"Contact Support...\"",
                                       "HelpDividerSection1", "HelpReleaseNotes \"Version History\"",
                                       "HelpDividerSection2", "HelpAbout \"About Quillmere II\"", "HelpDividerSection3",
                                       "HelpCheckForUpdates \"Check for Updates\""}));
}

// The pair marks the boundary: 100,000,000 bytes passes and 99,999,999 fails. The limit is
// therefore 100 million bytes, not 104,857,600 (100 MiB).
TEST_F(StandardInitialize, TheFreeSpaceLimitIsOneHundredMillionBytes)
{
    for (const auto& [free, passes] : {std::pair{Q_INT64_C(100'000'000), true}, {Q_INT64_C(99'999'999), false}}) {
        SCOPED_TRACE(free);
        // The menu bar is rebuilt and the messages cleared on each pass, so the failing pass sees
        // the Help menu as built and not as the passing pass left it.
        _ResetMenuBarMainForTesting();
        App()->SetMenuBar(MenuBarMain());
        boxes.Messages.clear();
        DebugLogCapture log;
        volumes.Boot = VolumeInfo{free, QStringLiteral("System")};
        EXPECT_EQ(Startup::StandardInitialize(), passes);
        EXPECT_EQ(boxes.Messages, passes ? QStringList() : QStringList{kFreeSpace});
        EXPECT_EQ(log.Contains("Failed to launch: Insufficient boot volume free disk space!"), !passes);
        // A failed check leaves the Help menu as built.
        EXPECT_EQ(HelpHelp()->Text(), passes ? QStringLiteral("Quillmere II Help") : QStringLiteral("^0 Help"));
    }
}

// With online help and update checking both off, the help item, the fourth divider, the update
// item and the update checker are all absent. The web notice checker is still made.
TEST_F(StandardInitialize, TheOptionsDecideWhichHelpItemsStay)
{
    Startup::xStartupOptions->HasOnlineHelp = false;
    Startup::xStartupOptions->UpdateCheckingAllowed = false;
    EXPECT_TRUE(Startup::StandardInitialize());
    EXPECT_EQ(HelpHelp(), nullptr);
    EXPECT_EQ(HelpDividerSection4(), nullptr);
    EXPECT_EQ(HelpCheckForUpdates(), nullptr);
    EXPECT_EQ(CoreBasicUI::xUpdateChecker, nullptr);
    EXPECT_NE(CoreWhiteLabel::xWebNoticeChecker, nullptr) << "notices are asked for whatever the update option says";
    // The menu update copes with the missing items.
    EXPECT_NO_THROW(App()->UpdateMenuItems());
}

TEST_F(StandardInitialize, AMissingProgramFileStopsStartUp)
{
    // The program path points into a folder that does not exist, so the check for the executable
    // fails before any other step.
    program.Path = ProgramFolder() + "/gone/QuillmereII";
    DebugLogCapture log;
    EXPECT_FALSE(Startup::StandardInitialize());
    const QString line = "This application was unable to find the executable file from where it was launched.";
    EXPECT_TRUE(log.Contains(line));
    EXPECT_EQ(boxes.Messages, QStringList{line
                                          + "\n\nPlease report this error to Brindlewick Software, Inc. "
                                            "along with details about the installation of this application."});
}

TEST_F(StandardInitialize, WritesTheDebugLineOnlyWhenDebugging)
{
    for (bool debugging : {false, true}) {
        // CachedDebugMode is set directly, so only that value decides whether the debug line is
        // written.
        Startup::CachedDebugMode = debugging;
        DebugLogCapture log;
        Startup::StandardInitialize();
        EXPECT_EQ(log.Contains("Debugging Enabled: Quillmere II"), debugging);
    }
}

namespace {
// Records the documents that reach the application.
class DocumentApp : public App {
public:
    void Event_OpenDocument(const FolderItemPtr& item) override
    {
        // Only documents that arrive after start-up has been handled are recorded. Ones held back
        // during start-up show up here only once Finalize hands them on.
        if (Startup::ApplicationStartupHandled) opened << (item ? item->Name() : QStringLiteral("none"));
        App::Event_OpenDocument(item);
    }
    QStringList opened;
};
} // namespace

class FinalStep : public StartupTest {};

// Three documents are held during start-up, including a null one. Finalize delivers A and B in
// their arrival order, and the null one is not recorded. After that, a document goes straight
// through, and HaltedDocuments keeps its three entries.
TEST_F(FinalStep, HeldDocumentsOpenInArrivalOrderAndLaterOnesAtOnce)
{
    // The current application is saved so it can be registered again at the end, since
    // registration is global.
    Application* real = Application::Current();
    DocumentApp app;
    app.SetMenuBar(MenuBarMain());
    RuntimeRegisterAppObject(&app);
    // Not saved games: each is reported and the game stays as it is.
    const auto a = FolderItem::FromPath(ProgramFolder() + "/A.qre", FolderItem::PathMode::Native);
    const auto b = FolderItem::FromPath(ProgramFolder() + "/B.qre", FolderItem::PathMode::Native);
    app.OpenDocument(a);
    app.OpenDocument(nullptr);
    app.OpenDocument(b);
    EXPECT_TRUE(app.opened.isEmpty()) << "held back while start-up runs";
    // The null document is held and counted with the others.
    EXPECT_EQ(Startup::HaltedDocuments.size(), 3u);

    CorePreferences::Load();
    Startup::xStartupOptions = std::make_shared<StartupOptionsTPX>();
    Startup::Finalize();
    EXPECT_TRUE(Startup::ApplicationStartupHandled);
    EXPECT_EQ(app.opened, (QStringList{"A.qre", "B.qre"}));

    app.OpenDocument(a);
    EXPECT_EQ(app.opened.size(), 3);
    EXPECT_EQ(Startup::HaltedDocuments.size(), 3u);
    RuntimeRegisterAppObject(real);
}

// With web notice checks disabled, the re-check timer is made but left off. After a reset with
// them enabled, it repeats every 43,200,000 ms, which is 12 hours.
TEST_F(FinalStep, TheReCheckTimerRunsOnlyWhenWebNoticesMayBeChecked)
{
    CorePreferences::Load();
    Startup::xStartupOptions = std::make_shared<StartupOptionsTPX>();
    CorePreferences::SetPrefsValue(QStringLiteral("WebNoticesCheckDisabled"), true, false, QString());
    Startup::Finalize();
    ASSERT_TRUE(Startup::xTimerCheckGlobalWeb);
    EXPECT_EQ(Startup::xTimerCheckGlobalWeb->RunMode(), Timer::ModeOff);
    EXPECT_TRUE(Startup::ApplicationStartupHandled);

    Startup::_ResetForTesting();
    Startup::xStartupOptions = std::make_shared<StartupOptionsTPX>();
    CorePreferences::SetPrefsValue(QStringLiteral("WebNoticesCheckDisabled"), false, false, QString());
    Startup::Finalize();
    EXPECT_EQ(Startup::xTimerCheckGlobalWeb->RunMode(), Timer::ModeMultiple);
    EXPECT_EQ(Startup::xTimerCheckGlobalWeb->Period(), 43'200'000);
}

// Where another user made the preferences' folder before the player's first
// start, start-up goes on, and the player is told once which folder and why.
TEST_F(StandardInitialize, AnotherUsersFolderForThePreferencesIsToldOnce)
{
    // Handing a folder to another user needs root, so the test is skipped otherwise.
    if (::geteuid() != 0) GTEST_SKIP() << "only root can plant another user's folder";
    // Earlier refusals and remembered preferences are forgotten so that start-up checks the folder
    // afresh.
    OwnFolder::ForgetRefusals();
    PreferenceMemory::Forget();
    const QString folder = QFileInfo(RegistryDatabase::DefaultFile()).absolutePath();
    // The default database is released so start-up opens it again from the planted folder.
    RegistryDatabase::Release(RegistryDatabase::DefaultFile());
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    // The folder is writable by all and owned by someone else, which is what start-up is expected
    // to refuse while still going on.
    ASSERT_TRUE(GiveTo(folder, AnotherUser()));
    DebugLogCapture log;
    EXPECT_TRUE(Startup::StandardInitialize());
    ASSERT_EQ(boxes.Messages.size(), 1) << boxes.Messages.join('\n').toStdString();
    EXPECT_TRUE(boxes.Messages.front().contains(folder + QStringLiteral(": bad owner or permissions")))
        << boxes.Messages.front().toStdString();
    EXPECT_TRUE(log.Contains(folder));
    EXPECT_TRUE(CorePreferences::PrefsLoaded);
    // Once the refusal has been told at start-up, nothing is left untold.
    EXPECT_TRUE(OwnFolder::TakeUntoldRefusals().isEmpty()) << "told once";
    PreferenceMemory::Forget();
}

// What is found later in the run (a store whose settings could no longer be
// copied once it was replaced, say) is told as it is found, once.
TEST_F(StandardInitialize, WhatIsRefusedLaterInTheRunIsToldOnce)
{
    // The same refusal is noted twice before events run and once after its box is shown, and only
    // one box results.
    OwnFolder::ForgetRefusals();
    EXPECT_TRUE(Startup::StandardInitialize());
    ASSERT_TRUE(boxes.Messages.isEmpty()) << boxes.Messages.join('\n').toStdString();
    const QString store = QStringLiteral("/later/registry.sqlite3");
    const QString why = QStringLiteral("its settings could not be copied");
    OwnFolder::NoteRefusal(store, why);
    OwnFolder::NoteRefusal(store, why);
    // The box is shown from the event loop, not during NoteRefusal, so events are processed until
    // a message appears.
    EXPECT_TRUE(ProcessEventsUntil([&] { return !boxes.Messages.isEmpty(); }));
    OwnFolder::NoteRefusal(store, why);
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.Messages.size(), 1) << boxes.Messages.join('\n').toStdString();
    EXPECT_TRUE(boxes.Messages.front().contains(store + QStringLiteral(": ") + why))
        << boxes.Messages.front().toStdString();
    // The closing words fit a reason that is no matter of whose the file is.
    EXPECT_FALSE(boxes.Messages.front().contains(QStringLiteral("yours alone")))
        << boxes.Messages.front().toStdString();
    EXPECT_TRUE(boxes.Messages.front().contains(QStringLiteral("each is looked at again at the next start")));
    EXPECT_TRUE(OwnFolder::TakeUntoldRefusals().isEmpty());
    OwnFolder::ForgetRefusals();
}

// A store on a full disk is read as it is kept, and the player is told once,
// in a box of its own, that it can only be read just now.
TEST_F(StandardInitialize, AStoreThatCanOnlyBeReadIsToldOnceInABoxOfItsOwn)
{
    OwnFolder::ForgetRefusals();
    PreferenceMemory::Forget();
    const QString file = RegistryDatabase::DefaultFile();
    // A value is written and the file closed first, so start-up has to open an existing store
    // under the fault.
    RegistryItem(CorePreferences::ProgramKey, true).SetValue(QStringLiteral("SpeechEnabled"), Variant(false));
    RegistryDatabase::Close(file);
    {
        // The fault lasts for this scope: the disk reads as full, so the store can only be read,
        // yet start-up still succeeds and the stored value is still read.
        SqliteDiskFaults faults(SqliteDiskFaults::Fault::Full);
        EXPECT_TRUE(Startup::StandardInitialize());
        EXPECT_FALSE(CorePreferences::GetPrefsBoolValue(QStringLiteral("SpeechEnabled"), QString(), false));
        QCoreApplication::processEvents();
        ASSERT_EQ(boxes.Messages.size(), 1) << boxes.Messages.join('\n').toStdString();
        const QString& told = boxes.Messages.front();
        EXPECT_TRUE(told.contains(QStringLiteral("cannot use these files of its own fully just now")))
            << told.toStdString();
        EXPECT_TRUE(told.contains(file + QStringLiteral(": it can only be read just now"))) << told.toStdString();
        // The fault is cleared before closing, so closing the preferences is not hit by it.
        faults.Set(SqliteDiskFaults::Fault::None);
        CorePreferences::Close();
    }
    // After its one box, the read-only store is not left to be told again.
    EXPECT_TRUE(OwnFolder::TakeUntold().IsEmpty()) << "told once";
    OwnFolder::ForgetRefusals();
    PreferenceMemory::Forget();
}
