// The preference store when its registry file is replaced under the running
// program: renamed over, deleted, or overwritten in place. What the run
// writes, before the replacement or after it, is there at the next start.
#include "preference_store_fixture.h"

#include "platform/files/OwnFolder.h"
#include "platform/registry/RegistryItem.h"

#include "support/DebugLogCapture.h"
#include "support/TestRuntime.h"
#include "support/UserChild.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

using namespace CorePreferences;

namespace {

DictionaryPtr Window(const QString& top)
{
    auto dict = std::make_shared<Dictionary>();
    dict->SetValue(QStringLiteral("Top"), top);
    return dict;
}

QString TopOf(const DictionaryPtr& dict)
{
    return dict ? dict->Lookup(QStringLiteral("Top"), Variant()).StringValue() : QStringLiteral("(none)");
}

QByteArray Junk(qint64 size) { return QByteArray(qMax<qint64>(size, 4096), '\x5a'); }

QStringList FilesSetAside(const QString& file)
{
    const QDir folder(QFileInfo(file).absolutePath());
    QStringList paths;
    for (const QString& name : folder.entryList({QStringLiteral("registry-damaged-*.sqlite3")}, QDir::Files))
        paths << folder.filePath(name);
    return paths;
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PreferenceStoreReplacedTest : public PreferenceStoreTest {
protected:
    void SetUp() override
    {
        EnsureTestRuntime();
        PreferenceStoreTest::SetUp();
    }
};

} // namespace

TEST_F(PreferenceStoreReplacedTest, WhatTheRunWritesOutlivesItsFileBeingReplaced)
{
    struct Case {
        const char* label;
        std::function<void(const QString&)> replace;
        bool unreadKept;    // what the run never read comes from the file it held
        bool changeCarried; // a change the run made before the replacement is in the store after it
        int setAside;       // damaged files moved out of the way
        bool asideAsPut;    // the file set aside is the junk as it was put there
        const char* found;  // what the log says befell the file
    } cases[] = {
        {"renamed over by junk",
         [](const QString& path) {
             QFile junk(path + QStringLiteral(".junk"));
             ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
             junk.write(Junk(40000));
             junk.close();
             ASSERT_EQ(::rename(QFile::encodeName(junk.fileName()).constData(), QFile::encodeName(path).constData()),
                       0);
         },
         true, true, 1, true, "replaced"},
        {"deleted", [](const QString& path) { ASSERT_TRUE(QFile::remove(path)); }, true, true, 0, false, "deleted"},
        {"overwritten in place",
         [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             file.write(Junk(file.size()));
         },
         false, true, 1, false, "damaged in place"},
        // A copy of the store put back (a backup restored, another instance's
        // store): a sound file, which keeps its own values. A change the run
        // made in the file before is not made again: the store put there may
        // hold newer values.
        {"a sound copy put in its place",
         [](const QString& path) {
             ASSERT_TRUE(QFile::copy(path + QStringLiteral(".copy"), path + QStringLiteral(".new")));
             ASSERT_EQ(::rename(QFile::encodeName(path + QStringLiteral(".new")).constData(),
                                QFile::encodeName(path).constData()),
                       0);
         },
         true, false, 0, false, "replaced"},
    };
    // The store is opened by its path with every link followed: a link on
    // the way (here root's, above the home) changes nothing.
    for (const auto& [way, wayLabel] : {std::pair{ConfigWay::Direct, "reached directly"},
                                        std::pair{ConfigWay::RootsLinkAbove, "reached through a link"}}) {
        for (const Case& c : cases) {
            for (const bool changeFirst : {false, true}) {
                SCOPED_TRACE(c.label);
                SCOPED_TRACE(changeFirst ? "changed, then replaced" : "replaced, then changed");
                SCOPED_TRACE(wayLabel);
                RegistryScratch own(way, ::geteuid(), ::getegid());
                ASSERT_TRUE(own.Ready());
                Load();
                SetPrefsValue(QStringLiteral("ProxyAddress"), QStringLiteral("before.example"));
                SetPrefsDictionaryValue(QStringLiteral("WindowMain"), Window(QStringLiteral("10")));
                Close();
                ASSERT_TRUE(QFile::copy(own.File(), own.File() + QStringLiteral(".copy")));

                StartNewRun();
                own.Reopen();
                Load();
                EXPECT_EQ(GetPrefsStrValue(QStringLiteral("ProxyAddress")), "before.example");
                if (changeFirst) SetPrefsValue(QStringLiteral("ProxyAddress"), QStringLiteral("during.example"));
                DebugLogCapture log;
                c.replace(own.File());
                if (!changeFirst) SetPrefsValue(QStringLiteral("ProxyAddress"), QStringLiteral("during.example"));
                SetPrefsValue(QStringLiteral("ReplacedStoreFlag"), true, false, QString());
                Close();
                EXPECT_TRUE(log.Contains(QStringLiteral("The registry file was %1 while the program ran").arg(c.found)))
                    << log.Lines.join('\n').toStdString();
                EXPECT_EQ(PreferenceMemory::OwedWrites(), 0);
                const QStringList aside = FilesSetAside(own.File());
                EXPECT_EQ(aside.size(), c.setAside);
                // Nothing is written into a file that is not the store's.
                if (c.asideAsPut && !aside.isEmpty()) {
                    EXPECT_EQ(Contents(aside.first()), Junk(40000));
                }

                StartNewRun();
                own.Reopen();
                Load();
                EXPECT_EQ(GetPrefsStrValue(QStringLiteral("ProxyAddress")),
                          changeFirst && !c.changeCarried ? "before.example" : "during.example");
                EXPECT_TRUE(GetPrefsBoolValue(QStringLiteral("ReplacedStoreFlag"), QString(), false));
                if (c.unreadKept) {
                    EXPECT_EQ(TopOf(GetPrefsDictionaryValue(QStringLiteral("WindowMain"))), "10");
                }
                EXPECT_EQ(FilesSetAside(own.File()).size(), c.setAside) << "the next start found the file damaged";
                Close();
                StartNewRun();
            }
        }
    }
}

// Another instance's change made after the run's own is the newer: what is
// written again after a change of file is only what the run wrote since it
// last found its file in place, never an older write of its own nor a value
// it merely read.
TEST_F(PreferenceStoreReplacedTest, AnotherInstancesLaterChangeIsNotUndone)
{
    // As another instance puts its store in place: the old file's log and
    // index go with it, so what is written there next is the new store's.
    const auto putAnotherStore = [](const QString& path) {
        ASSERT_TRUE(QFile::copy(path + QStringLiteral(".copy"), path + QStringLiteral(".new")));
        ASSERT_EQ(
            ::rename(QFile::encodeName(path + QStringLiteral(".new")).constData(), QFile::encodeName(path).constData()),
            0);
        QFile::remove(path + QStringLiteral("-wal"));
        QFile::remove(path + QStringLiteral("-shm"));
    };
    const auto remove = [](const QString& path) { ASSERT_TRUE(QFile::remove(path)); };
    struct Case {
        const char* label;
        bool runWrites;  // the run writes the value itself, else it reads it
        bool otherFirst; // the other changes it in the file the run holds, else in the store put in its place
        std::function<void(const QString&)> replace;
    } cases[] = {
        {"written; a store put in its place; changed there", true, false, putAnotherStore},
        {"read; changed in the file; the file deleted", false, true, remove},
        {"written; changed in the file; the file deleted", true, true, remove},
    };
    const auto otherChanges = [] {
        EXPECT_EQ(RunInChild([] {
                      RegistryItem(ProgramKey, false)
                          .SetValue(QStringLiteral("ProxyAddress"), Variant(QStringLiteral("theirs.example")));
                  }),
                  0);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RegistryScratch own;
        Load();
        SetPrefsValue(QStringLiteral("ProxyAddress"), QStringLiteral("before.example"));
        Close();
        ASSERT_TRUE(QFile::copy(own.File(), own.File() + QStringLiteral(".copy")));

        StartNewRun();
        own.Reopen();
        Load();
        if (c.runWrites)
            SetPrefsValue(QStringLiteral("ProxyAddress"), QStringLiteral("ours.example"));
        else
            EXPECT_EQ(GetPrefsStrValue(QStringLiteral("ProxyAddress")), "before.example");
        if (c.otherFirst) otherChanges();
        c.replace(own.File());
        if (!c.otherFirst) otherChanges();
        // The run's next write finds the change of file.
        SetPrefsValue(QStringLiteral("ReplacedStoreFlag"), true, false, QString());
        Close();

        StartNewRun();
        own.Reopen();
        Load();
        EXPECT_EQ(GetPrefsStrValue(QStringLiteral("ProxyAddress")), "theirs.example");
        EXPECT_TRUE(GetPrefsBoolValue(QStringLiteral("ReplacedStoreFlag"), QString(), false));
        Close();
        StartNewRun();
    }
}

// The store is deleted while the program runs, and no copy of what it held
// can be made (its folder cannot be written just now, the disk is full):
// the settings stay as they were for the rest of the run, as when the store
// is refused at start; nothing is written anywhere, the player is told once,
// and no line of the log says a setting was written.
TEST_F(PreferenceStoreReplacedTest, WhereTheHeldSettingsCannotBeCopiedTheyStayForTheRun)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root can lay out an ordinary user's home";
    RegistryScratch own(ConfigWay::Direct, OrdinaryUser(), OrdinaryGroup());
    ASSERT_TRUE(own.Ready());
    const QString file = own.File();
    const QString folder = QFileInfo(file).absolutePath();
    const int code = CheckAsUser(OrdinaryUser(), OrdinaryGroup(), [&] {
        OwnFolder::ForgetRefusals();
        Load();
        SetPrefsValue(QStringLiteral("ProxyAddress"), QStringLiteral("before.example"));
        SetPrefsDictionaryValue(QStringLiteral("WindowMain"), Window(QStringLiteral("10")));
        Close();
        StartNewRun();
        own.Reopen();
        Load();
        SetPrefsValue(QStringLiteral("ProxyAddress"), QStringLiteral("during.example"));

        ASSERT_TRUE(QFile::remove(file));
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0500), 0);
        DebugLogCapture log;
        SetPrefsValue(QStringLiteral("ReplacedStoreFlag"), true, false, QString());
        EXPECT_EQ(GetPrefsStrValue(QStringLiteral("ProxyAddress")), "during.example");
        EXPECT_EQ(TopOf(GetPrefsDictionaryValue(QStringLiteral("WindowMain"))), "10") << "never read before";
        EXPECT_TRUE(GetPrefsBoolValue(QStringLiteral("ReplacedStoreFlag"), QString(), false));
        SetPrefsValue(QStringLiteral("ProxyAddress"), QStringLiteral("after.example"));
        EXPECT_EQ(GetPrefsStrValue(QStringLiteral("ProxyAddress")), "after.example");
        Close();

        const QStringList told = OwnFolder::TakeUntoldRefusals();
        ASSERT_EQ(told.size(), 1) << told.join('\n').toStdString();
        EXPECT_TRUE(told.front().startsWith(file + QStringLiteral(": "))) << told.front().toStdString();
        EXPECT_TRUE(log.Contains(QStringLiteral("kept in memory for this run"))) << log.Lines.join('\n').toStdString();
        EXPECT_FALSE(log.Contains(QStringLiteral("written into"))) << log.Lines.join('\n').toStdString();
        EXPECT_FALSE(QFileInfo::exists(file)) << "nothing written at the path";
        EXPECT_EQ(QDir(folder).entryList({QStringLiteral("registry-*")}, QDir::Files), QStringList());
        ::chmod(QFile::encodeName(folder).constData(), 0700);
    });
    EXPECT_EQ(code, 0);
}
