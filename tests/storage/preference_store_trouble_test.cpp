// The preference store when its registry file is in trouble: locked by another
// process, damaged, or about to be copied after the program quit.
#include "preference_store_fixture.h"

#include "platform/files/OwnFolder.h"
#include "platform/registry/RegistryItem.h"
#include "platform/runtime/Exceptions.h"
#include "storage/PreferenceJournal.h"
#include "support/DebugLogCapture.h"
#include "support/TemporaryFolderScope.h"
#include "support/TestRuntime.h"
#include "support/UserChild.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using namespace CorePreferences;

namespace {

const QString Locked = QStringLiteral("cannot use the registry");

DictionaryPtr Window(const QString& top)
{
    auto dict = std::make_shared<Dictionary>();
    dict->SetValue(QStringLiteral("Top"), top);
    dict->SetValue(QStringLiteral("ToolbarVisible"), true);
    return dict;
}

QString TopOf(const DictionaryPtr& dict)
{
    return dict ? dict->Lookup(QStringLiteral("Top"), Variant()).StringValue() : QStringLiteral("(none)");
}

// What the run before this one left in the store.
void StoreEarlierRun()
{
    Load();
    SetPrefsValue(QStringLiteral("ProxyAddress"), QStringLiteral("proxy.example"));
    SetPrefsValue(QStringLiteral("WebNoticesCheckDisabled"), true, false, QString());
    SetPrefsDictionaryValue(QStringLiteral("WindowMain"), Window(QStringLiteral("10")));
}

class PreferenceStoreTroubleTest : public PreferenceStoreTest {
protected:
    void SetUp() override
    {
        EnsureTestRuntime();
        PreferenceStoreTest::SetUp();
    }
};

} // namespace

// The store never waits on a lock: it answers from what it knows, keeps the
// writes the registry refused and makes them once the lock is gone.
TEST_F(PreferenceStoreTroubleTest, ALockedRegistryIsAnsweredFromMemoryAndWrittenLater)
{
    struct Case {
        const char* label;
        RegistryLockHolder::Kind kind;
        bool readsWork; // a write lock leaves readers alone
    } cases[] = {
        {"a write lock taken while the program runs", RegistryLockHolder::Kind::Write, true},
        {"an exclusive lock taken before the program starts", RegistryLockHolder::Kind::Exclusive, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RegistryScratch own;
        StoreEarlierRun();
        StartNewRun();
        own.Reopen();

        DebugLogCapture log;
        std::unique_ptr<RegistryLockHolder> holder;
        if (!c.readsWork) {
            holder = std::make_unique<RegistryLockHolder>(own.File(), c.kind);
            ASSERT_TRUE(holder->Held());
        }
        Load();
        // Read before a write lock came, the window state is remembered; under
        // an exclusive lock from the start nothing could be read.
        EXPECT_EQ(TopOf(GetPrefsDictionaryValue(QStringLiteral("WindowMain"))), c.readsWork ? "10" : "(none)");
        if (c.readsWork) {
            holder = std::make_unique<RegistryLockHolder>(own.File(), c.kind);
            ASSERT_TRUE(holder->Held());
        }
        EXPECT_TRUE(PrefsLoaded);
        EXPECT_EQ(GetPrefsStrValue(QStringLiteral("ProxyAddress")), c.readsWork ? "proxy.example" : "");
        EXPECT_EQ(GetPrefsBoolValue(QStringLiteral("WebNoticesCheckDisabled"), QString(), false), c.readsWork);
        EXPECT_EQ(GetPrefsStrValue(QStringLiteral("SoftwareUpdateLastMsg")), "Not checked.");
        EXPECT_EQ(GetPrefsNumberValue(QStringLiteral("ProxyPort"), QString()), 80);
        EXPECT_EQ(TopOf(GetPrefsDictionaryValue(QStringLiteral("WindowMain"))), c.readsWork ? "10" : "(none)");

        SetPrefsValue(QStringLiteral("ProxyAddress"), QStringLiteral("other.example"));
        SetPrefsValue(QStringLiteral("BypassHeaven"), true, false, QString());
        SetPrefsValue(QStringLiteral("WebNoticesCheckDisabled"), false, true, QString());
        SetPrefsDictionaryValue(QStringLiteral("WindowMain"), Window(QStringLiteral("25")));
        SetPrefsValue(QStringLiteral("ProxyAddress"), QStringLiteral("last.example")); // the later write wins

        EXPECT_EQ(GetPrefsStrValue(QStringLiteral("ProxyAddress")), "last.example");
        EXPECT_TRUE(GetPrefsBoolValue(QStringLiteral("BypassHeaven"), QString(), false));
        EXPECT_FALSE(GetPrefsBoolValue(QStringLiteral("WebNoticesCheckDisabled"), QString(), false));
        EXPECT_EQ(TopOf(GetPrefsDictionaryValue(QStringLiteral("WindowMain"))), "25");
        EXPECT_GE(PreferenceMemory::OwedWrites(), 4);
        EXPECT_EQ(log.Lines.filter(Locked).size(), 1) << log.Lines.join('\n').toStdString();

        // Once the lock is gone the retry timer makes the writes, in order.
        holder->Release();
        EXPECT_TRUE(ProcessEventsUntil([] { return PreferenceMemory::OwedWrites() == 0; }, 30000));
        EXPECT_EQ(StoredValue(QStringLiteral("ProxyAddress")).StringValue(), "last.example");
        EXPECT_TRUE(StoredValue(QStringLiteral("BypassHeaven")).BooleanValue());
        EXPECT_TRUE(StoredValue(QStringLiteral("WebNoticesCheckDisabled")).IsNull());
        EXPECT_TRUE(StoredValue(QStringLiteral("NSApplicationShowExceptions")).BooleanValue());
        EXPECT_FALSE(StoredValue(FirstStartDateKey).IsNull());
        StartNewRun();
        own.Reopen();
        Load();
        EXPECT_EQ(TopOf(GetPrefsDictionaryValue(QStringLiteral("WindowMain"))), "25");
        EXPECT_EQ(log.Lines.filter(Locked).size(), 1);
        StartNewRun();
    }
}

// Besides the timer, the next write and the end of the run make what is owed;
// what the registry still refuses at the end is kept for the next start, and
// named in the debug log.
TEST_F(PreferenceStoreTroubleTest, OwedWritesAreMadeByTheNextWriteAndAtQuit)
{
    struct Case {
        const char* label;
        bool released;
        std::function<void()> then;
        const char* portAfter; // the stored "ProxyPort" afterwards; nullptr: none
    } cases[] = {
        {"the next write", true, [] { SetPrefsValue(QStringLiteral("ProxyPort"), QStringLiteral("8080")); }, "8080"},
        {"quit", true, [] { Close(); }, nullptr},
        {"quit with the lock still held", false, [] { Close(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RegistryScratch own;
        Load();
        DebugLogCapture log;
        {
            RegistryLockHolder holder(own.File(), RegistryLockHolder::Kind::Write);
            ASSERT_TRUE(holder.Held());
            SetPrefsValue(QStringLiteral("ProxyAddress"), QStringLiteral("held.example"));
            EXPECT_TRUE(StoredValue(QStringLiteral("ProxyAddress")).IsNull());
            if (c.released) holder.Release();
            c.then();
        }
        EXPECT_EQ(PreferenceMemory::OwedWrites(), c.released ? 0 : 1);
        EXPECT_EQ(StoredValue(QStringLiteral("ProxyAddress")).StringValue(), c.released ? "held.example" : "");
        if (c.portAfter) {
            EXPECT_EQ(StoredValue(QStringLiteral("ProxyPort")).StringValue(), c.portAfter);
        }
        EXPECT_EQ(
            log.Lines.filter(QStringLiteral("kept for the next start")).filter(QStringLiteral("ProxyAddress")).size(),
            c.released ? 0 : 1)
            << log.Lines.join('\n').toStdString();
        EXPECT_EQ(log.Lines.filter(QStringLiteral("not stored")).size(), 0);
        StartNewRun();
    }
}

// A damaged file is put aside without a word to the user; the fresh store
// keeps what this run stores for the next one.
TEST_F(PreferenceStoreTroubleTest, ADamagedStoreStartsAfreshAndKeepsWhatThisRunStores)
{
    struct Case {
        const char* label;
        std::function<void(const QString&)> damage;
    } cases[] = {
        {"overwritten with junk",
         [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             file.write(QByteArray(file.size(), '\x5a'));
         }},
        {"cut in half", [](const QString& path) { ASSERT_TRUE(QFile::resize(path, QFileInfo(path).size() / 2)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RegistryScratch own;
        Load();
        SetPrefsValue(QStringLiteral("ProxyAddress"), QStringLiteral("before.example"));
        auto big = std::make_shared<Dictionary>();
        for (int i = 0; i < 300; ++i)
            big->SetValue(QStringLiteral("entry%1").arg(i), QString(100, QChar(u'a' + i % 26)));
        SetPrefsDictionaryValue(QStringLiteral("Big"), big);
        Close();
        ASSERT_GT(QFileInfo(own.File()).size(), 32 * 1024);
        c.damage(own.File());

        StartNewRun();
        DebugLogCapture log;
        Load();
        EXPECT_EQ(GetPrefsStrValue(QStringLiteral("ProxyAddress")), "");
        EXPECT_EQ(GetPrefsDictionaryValue(QStringLiteral("Big")), nullptr);
        SetPrefsValue(QStringLiteral("ProxyAddress"), QStringLiteral("after.example"));
        EXPECT_EQ(PreferenceMemory::OwedWrites(), 0);
        EXPECT_EQ(log.Lines.filter(QStringLiteral("and a new one was started there")).size(), 1)
            << log.Lines.join('\n').toStdString();
        EXPECT_EQ(QDir(QFileInfo(own.File()).absolutePath())
                      .entryList({QStringLiteral("registry-damaged-*")}, QDir::Files)
                      .size(),
                  1);

        StartNewRun();
        own.Reopen();
        Load();
        EXPECT_EQ(GetPrefsStrValue(QStringLiteral("ProxyAddress")), "after.example");
        StartNewRun();
    }
}

// After the store's close the registry file alone, copied as a backup would
// copy it, holds every setting.
TEST_F(PreferenceStoreTroubleTest, AfterCloseTheFileAloneHoldsEverySetting)
{
    Load();
    SetPrefsValue(QStringLiteral("ProxyAddress"), QStringLiteral("kept.example"));
    SetPrefsDictionaryValue(QStringLiteral("WindowMain"), Window(QStringLiteral("33")));
    Close();
    const QFileInfo log(scratch.File() + QStringLiteral("-wal"));
    EXPECT_TRUE(!log.exists() || log.size() == 0) << log.size();

    const QString original = scratch.File();
    RegistryScratch copy;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(copy.File()).absolutePath()));
    ASSERT_TRUE(QFile::copy(original, copy.File()));
    StartNewRun();
    Load();
    EXPECT_EQ(GetPrefsStrValue(QStringLiteral("ProxyAddress")), "kept.example");
    EXPECT_EQ(TopOf(GetPrefsDictionaryValue(QStringLiteral("WindowMain"))), "33");
}

namespace {

// The journal of settings a quit could not store, read past the store.
QByteArray JournalBytes()
{
    QFile file(PreferenceJournal::File());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteJournal(const QByteArray& bytes)
{
    QFile file(PreferenceJournal::File());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// One entry of the journal's typed XML.
QByteArray JournalEntry(const QByteArray& key, const QByteArray& name, const QByteArray& tree,
                        const QByteArray& value = QByteArray())
{
    return "<array_0 datatype=\"Dictionary\"><Key datatype=\"String\">" + key + "</Key><Name datatype=\"String\">"
           + name + "</Name><Tree datatype=\"Boolean\">" + tree + "</Tree>" + value + "</array_0>";
}

QByteArray Journal(const QByteArray& entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><Settings datatype=\"Array\">" + entries
           + "</Settings></root>";
}

const QByteArray OurKey = "HKEY_CURRENT_USER%5CSoftware%5CBrindlewick+Software%5Ccom.halverstone.QuillmereII";

} // namespace

// A lock held past the quit's short wait costs nothing: what was set is kept
// beside the registry and is there after the next start, whether the lock is
// gone by then or still held.
TEST_F(PreferenceStoreTroubleTest, SettingsRefusedAtQuitAreThereAfterTheNextStart)
{
    for (const bool heldAtNextStart : {false, true}) {
        SCOPED_TRACE(heldAtNextStart ? "the lock still held at the next start" : "the lock gone by the next start");
        RegistryScratch own;
        StoreEarlierRun();
        auto holder = std::make_unique<RegistryLockHolder>(own.File(), RegistryLockHolder::Kind::Write);
        ASSERT_TRUE(holder->Held());
        SetPrefsValue(QStringLiteral("SpeechEnabled"), false, false, QString());
        SetPrefsValue(QStringLiteral("ProxyAddress"), QStringLiteral("quit.example"));
        SetPrefsValue(QStringLiteral("WebNoticesCheckDisabled"), false, true, QString()); // removed
        SetPrefsDictionaryValue(QStringLiteral("WindowMain"), Window(QStringLiteral("77")));
        Close(); // returns although the lock is still held
        EXPECT_FALSE(JournalBytes().isEmpty());

        StartNewRun();
        own.Reopen();
        if (!heldAtNextStart) holder->Release();
        EXPECT_FALSE(GetPrefsBoolValue(QStringLiteral("SpeechEnabled"), QString(), true)) << "read before Load";
        Load();
        EXPECT_EQ(GetPrefsStrValue(QStringLiteral("ProxyAddress")), "quit.example");
        EXPECT_FALSE(GetPrefsBoolValue(QStringLiteral("WebNoticesCheckDisabled"), QString(), false));
        EXPECT_EQ(TopOf(GetPrefsDictionaryValue(QStringLiteral("WindowMain"))), "77");
        EXPECT_FALSE(QFile::exists(PreferenceJournal::File())) << "applied once, then removed";

        holder->Release();
        EXPECT_TRUE(ProcessEventsUntil([] { return PreferenceMemory::OwedWrites() == 0; }, 30000));
        EXPECT_FALSE(StoredValue(QStringLiteral("SpeechEnabled")).BooleanValue());
        EXPECT_EQ(StoredValue(QStringLiteral("ProxyAddress")).StringValue(), "quit.example");
        EXPECT_TRUE(StoredValue(QStringLiteral("WebNoticesCheckDisabled")).IsNull());
        StartNewRun();
        own.Reopen();
        Load();
        EXPECT_EQ(TopOf(GetPrefsDictionaryValue(QStringLiteral("WindowMain"))), "77");
        StartNewRun();
    }
}

// Keeping them needs no temporary folder: that of a session that ended may
// have been cleaned away. Nothing is left beside the registry but the journal.
TEST_F(PreferenceStoreTroubleTest, SettingsRefusedAtQuitAreKeptWithoutATemporaryFolder)
{
    Load();
    RegistryLockHolder holder(scratch.File(), RegistryLockHolder::Kind::Write);
    ASSERT_TRUE(holder.Held());
    {
        TemporaryFolderScope gone(TemporaryFolderScope::Kind::Missing);
        SetPrefsValue(QStringLiteral("ProxyAddress"), QStringLiteral("quit.example"));
        Close();
        EXPECT_FALSE(QFileInfo::exists(gone.Path()));
    }
    EXPECT_TRUE(JournalBytes().contains("quit.example"));
    EXPECT_EQ(QFileInfo(scratch.File()).absoluteDir().entryList({QStringLiteral("TPXTemp-*")}, QDir::Files),
              QStringList());
    holder.Release();

    StartNewRun();
    scratch.Reopen();
    Load();
    EXPECT_EQ(GetPrefsStrValue(QStringLiteral("ProxyAddress")), "quit.example");
}

// Another instance that quit under the same lock keeps its settings too: the
// journal gains ours beside its own, ours winning where both set one.
TEST_F(PreferenceStoreTroubleTest, TwoQuitsUnderTheLockBothKeepTheirSettings)
{
    Load();
    RegistryLockHolder holder(scratch.File(), RegistryLockHolder::Kind::Write);
    ASSERT_TRUE(holder.Held());
    ASSERT_EQ(RunInChild([] {
                  StartNewPreferenceRun();
                  Load();
                  SetPrefsValue(QStringLiteral("ProxyAddress"), QStringLiteral("other.example"));
                  SetPrefsValue(QStringLiteral("ProxyUser"), QStringLiteral("other"));
                  Close();
              }),
              0);
    SetPrefsValue(QStringLiteral("ProxyAddress"), QStringLiteral("ours.example"));
    SetPrefsValue(QStringLiteral("BypassHeaven"), true, false, QString());
    Close();
    holder.Release();

    StartNewRun();
    scratch.Reopen();
    Load();
    EXPECT_EQ(GetPrefsStrValue(QStringLiteral("ProxyAddress")), "ours.example");
    EXPECT_EQ(GetPrefsStrValue(QStringLiteral("ProxyUser")), "other");
    EXPECT_TRUE(GetPrefsBoolValue(QStringLiteral("BypassHeaven"), QString(), false));
    EXPECT_EQ(PreferenceMemory::OwedWrites(), 0);
    EXPECT_EQ(StoredValue(QStringLiteral("ProxyUser")).StringValue(), "other");
}

// The journal is outside input: whatever it holds, the start goes on, only
// entries the store itself could have written are applied, and the file goes.
TEST_F(PreferenceStoreTroubleTest, AJournalIsCheckedAndAppliedOnce)
{
    const QByteArray goodEntry = JournalEntry(OurKey, "ProxyAddress", "False",
                                              "<Value datatype=\"String\">journal.example</Value>");
    QByteArray deep;
    for (int i = 0; i < 300; ++i) deep += "<d datatype=\"Dictionary\">";
    for (int i = 0; i < 300; ++i) deep += "</d>";
    const struct Case {
        const char* label;
        QByteArray bytes;
        bool applied; // ProxyAddress comes from the journal
        bool noted;   // the debug log says the journal was damaged
    } cases[] = {
        {"a good journal", Journal(goodEntry), true, false},
        {"empty", "", false, true},
        {"not XML", "\x00\xff\xfe garbage \x01", false, true},
        {"cut short", Journal(goodEntry).left(120), false, true},
        {"nested past the limit", Journal(goodEntry + deep), false, true},
        {"too big", Journal(goodEntry + QByteArray(PreferenceJournal::kMaxBytes, ' ')), false, true},
        {"a key of another maker",
         Journal(JournalEntry("HKEY_CURRENT_USER%5CSoftware%5COther", "Run", "False",
                              "<Value datatype=\"String\">x</Value>")
                 + goodEntry),
         true, true},
        {"a tree outside the program's key",
         Journal(JournalEntry("HKEY_CURRENT_USER%5CSoftware%5CBrindlewick+Software", "WindowMain", "True",
                              "<Value datatype=\"Dictionary\"><Top datatype=\"String\">1</Top></Value>")
                 + goodEntry),
         true, true},
        {"a tree whose content is no dictionary",
         Journal(JournalEntry(OurKey, "WindowMain", "True", "<Value datatype=\"String\">1</Value>") + goodEntry), true,
         true},
        {"a value that is a dictionary",
         Journal(JournalEntry(OurKey, "ProxyPort", "False",
                              "<Value datatype=\"Dictionary\"><a datatype=\"String\">1</a></Value>")
                 + goodEntry),
         true, true},
        {"a name with a key separator",
         Journal(JournalEntry(OurKey, "a%5Cb", "False", "<Value datatype=\"String\">1</Value>") + goodEntry), true,
         true},
        {"an entry without a name",
         Journal("<array_0 datatype=\"Dictionary\"><Key datatype=\"String\">" + OurKey + "</Key></array_0>"
                 + goodEntry),
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RegistryScratch own;
        StoreEarlierRun();
        Close();
        StartNewRun();
        WriteJournal(c.bytes);
        DebugLogCapture log;
        Load();
        EXPECT_EQ(GetPrefsStrValue(QStringLiteral("ProxyAddress")), c.applied ? "journal.example" : "proxy.example");
        EXPECT_TRUE(
            RegistryItem(ProgramKey + QStringLiteral("\\WindowMain"), false).Value(QStringLiteral("Top")).StringValue()
            == "10");
        EXPECT_TRUE(StoredValue(QStringLiteral("ProxyPort")).IsNull());
        EXPECT_EQ(log.Lines.filter(QStringLiteral("partly unreadable")).size(), c.noted ? 1 : 0)
            << log.Lines.join('\n').toStdString();
        EXPECT_FALSE(QFile::exists(PreferenceJournal::File()));
        try {
            EXPECT_TRUE(RegistryItem(QStringLiteral("HKEY_CURRENT_USER\\Software\\Other"), false)
                            .Value(QStringLiteral("Run"))
                            .IsNull());
        } catch (const RegistryAccessErrorException&) {
            // no such key: nothing was written there
        }

        // Applied once: the next start finds what the registry holds.
        SetPrefsValue(QStringLiteral("ProxyAddress"), QStringLiteral("later.example"));
        StartNewRun();
        own.Reopen();
        Load();
        EXPECT_EQ(GetPrefsStrValue(QStringLiteral("ProxyAddress")), "later.example");
        StartNewRun();
    }
}

namespace {

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList NamesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool GiveWithMode(const QString& path, mode_t mode, uid_t user)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0 && GiveTo(path, user);
}

} // namespace

// Another user made the store's folder before the player's run (where the
// config folder lies in a folder others may write to), and a store of its
// own in it: the player's run neither reads its values nor writes the
// player's settings there; they live in memory for the run, and the player
// hears which folder and why.
TEST_F(PreferenceStoreTroubleTest, AStoreInAnotherUsersFolderIsNeitherReadNorWritten)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root can plant another user's folder";
    OwnFolder::ForgetRefusals();
    const QString file = scratch.File();
    const QString folder = QFileInfo(file).absolutePath();
    Load();
    SetPrefsValue(QStringLiteral("ProxyAddress"), QStringLiteral("theirs.example"));
    Close();
    StartNewRun();
    scratch.Reopen();
    ASSERT_TRUE(GiveWithMode(folder, 0777, AnotherUser()));
    ASSERT_TRUE(GiveWithMode(file, 0666, AnotherUser()));
    const QByteArray before = Contents(file);
    const QStringList namesBefore = NamesIn(folder);

    DebugLogCapture log;
    Load();
    EXPECT_NE(GetPrefsStrValue(QStringLiteral("ProxyAddress")), "theirs.example");
    SetPrefsValue(QStringLiteral("ProxyAddress"), QStringLiteral("mine.example"));
    EXPECT_EQ(GetPrefsStrValue(QStringLiteral("ProxyAddress")), "mine.example") << "kept in memory for the run";
    Close();

    EXPECT_EQ(Contents(file), before);
    EXPECT_EQ(NamesIn(folder), namesBefore) << "no log, index or journal of the player's there";
    EXPECT_TRUE(log.Contains(folder)) << log.Lines.join('\n').toStdString();
    const QStringList told = OwnFolder::TakeUntoldRefusals();
    ASSERT_EQ(told.size(), 1) << told.join('\n').toStdString();
    EXPECT_TRUE(told.front().startsWith(folder));
    EXPECT_TRUE(told.front().contains(QStringLiteral("bad owner or permissions")));
}

// The player's own link at the store's name leads on through another user's
// link in a shared sticky folder: that user could point it at any store, so
// the store it reaches is not the player's to use.
TEST_F(PreferenceStoreTroubleTest, AStoreReachedThroughAnotherUsersLinkIsNotUsed)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root can plant another user's link";
    OwnFolder::ForgetRefusals();
    const QString file = scratch.File();
    Load();
    SetPrefsValue(QStringLiteral("ProxyAddress"), QStringLiteral("theirs.example"));
    Close();
    StartNewRun();
    scratch.Reopen();
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString shared = elsewhere.filePath(QStringLiteral("shared")),
                  real = elsewhere.filePath(QStringLiteral("real"));
    ASSERT_TRUE(QDir().mkpath(shared) && QDir().mkpath(real));
    ::chmod(QFile::encodeName(shared).constData(), 01777);
    ASSERT_TRUE(QFile::rename(file, real + QStringLiteral("/store.sqlite3")));
    ASSERT_EQ(::symlink(QFile::encodeName(real).constData(), QFile::encodeName(shared + "/way").constData()), 0);
    ASSERT_TRUE(GiveTo(shared + "/way", AnotherUser()));
    ASSERT_EQ(
        ::symlink(QFile::encodeName(shared + "/way/store.sqlite3").constData(), QFile::encodeName(file).constData()),
        0);

    Load();
    EXPECT_NE(GetPrefsStrValue(QStringLiteral("ProxyAddress")), "theirs.example");
    Close();
    const QStringList told = OwnFolder::TakeUntoldRefusals();
    ASSERT_EQ(told.size(), 1) << told.join('\n').toStdString();
    EXPECT_TRUE(told.front().contains(QStringLiteral("bad owner or permissions")));
}

// In the player's own folder, a journal of another user's is never taken
// for the settings the player's last run left, nor removed.
TEST_F(PreferenceStoreTroubleTest, AJournalOfAnotherUsersIsNotApplied)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root can plant another user's file";
    StoreEarlierRun();
    Close();
    StartNewRun();
    WriteJournal(
        Journal(JournalEntry(OurKey, "ProxyAddress", "False", "<Value datatype=\"String\">journal.example</Value>")));
    ASSERT_TRUE(GiveTo(PreferenceJournal::File(), AnotherUser()));
    Load();
    EXPECT_EQ(GetPrefsStrValue(QStringLiteral("ProxyAddress")), "proxy.example");
    EXPECT_TRUE(QFile::exists(PreferenceJournal::File()));
}

// A store the program makes is the player's alone, whatever the umask: SQLite
// would make it by the umask, and give its log the store's mode.
TEST_F(PreferenceStoreTroubleTest, ANewStoreIsThePlayersAlone)
{
    const mode_t saved = ::umask(022);
    Load();
    SetPrefsValue(QStringLiteral("ProxyAddress"), QStringLiteral("proxy.example"));
    ::umask(saved);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(scratch.File()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(::stat(QFile::encodeName(scratch.File() + QStringLiteral("-wal")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// So is the journal of settings the store refused at quit: it holds them all.
TEST_F(PreferenceStoreTroubleTest, ANewJournalIsThePlayersAlone)
{
    RegistryScratch own;
    StoreEarlierRun();
    RegistryLockHolder holder(own.File(), RegistryLockHolder::Kind::Write);
    ASSERT_TRUE(holder.Held());
    const mode_t saved = ::umask(022);
    SetPrefsValue(QStringLiteral("ProxyAddress"), QStringLiteral("quit.example"));
    Close();
    ::umask(saved);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(PreferenceJournal::File()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    holder.Release();
    StartNewRun();
}
