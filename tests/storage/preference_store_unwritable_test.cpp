// The preference store when its registry file cannot be written (a full disk,
// a folder or mount where nothing can be made): the run reads the settings the
// player kept, and what it sets of what it could not read is never stored
// over them.
#include "preference_store_fixture.h"

#include "platform/files/OwnFolder.h"
#include "support/DebugLogCapture.h"
#include "support/SqliteDiskFaults.h"
#include "support/TestRuntime.h"

#include <QFile>

using namespace CorePreferences;
using Fault = SqliteDiskFaults::Fault;

namespace {

const QString Speech = QStringLiteral("SpeechEnabled");
const QString CheckAtStart = QStringLiteral("CheckUpdatesAtStartup");
const QString Proxy = QStringLiteral("ProxyAddress");

bool ReadBool(const QString& key) { return GetPrefsBoolValue(key, QString(), false); }

// What the player kept: a first start long ago, speech off, no check at start.
void KeepPlayersSettings(const DateTime& firstStart)
{
    Load();
    SetPrefsValue(FirstStartDateKey, std::optional<DateTime>(firstStart));
    SetPrefsValue(Speech, false, false, QString());
    SetPrefsValue(CheckAtStart, false, false, QString());
    Close();
}

// The log says once what the run does with the settings, and the player is
// told once what the file is.
void ExpectToldOnce(const DebugLogCapture& log, const char* logged, const char* told)
{
    EXPECT_EQ(log.Lines.filter(QLatin1String(logged)).size(), 1) << log.Lines.join('\n').toStdString();
    const QStringList limited = OwnFolder::TakeUntold().Limited;
    ASSERT_EQ(limited.size(), 1) << limited.join('\n').toStdString();
    EXPECT_TRUE(limited.front().contains(QLatin1String(told))) << limited.front().toStdString();
}

// With the application object, for Save; each test tells its own refusals.
class PreferenceStoreUnwritableTest : public PreferenceStoreAppTest {
protected:
    void SetUp() override
    {
        OwnFolder::ForgetRefusals();
        PreferenceStoreAppTest::SetUp();
    }
    void TearDown() override
    {
        PreferenceStoreAppTest::TearDown();
        OwnFolder::ForgetRefusals();
    }
};

} // namespace

// The run acts on the settings kept, keeps what it changes in memory, and
// stores that once room is back; the first start's date stays the kept one.
TEST_F(PreferenceStoreUnwritableTest, TheKeptSettingsAreReadAndStayWhereTheStoreCannotBeWritten)
{
    struct Case {
        const char* label;
        Fault fault;
        bool leftBeside; // the last quit left an empty log and an index beside the store
    } cases[] = {
        {"a full disk", Fault::Full, false},
        {"a full disk, with the log and index the last quit left", Fault::Full, true},
        {"a folder where nothing can be made", Fault::NoNewFiles, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RegistryScratch own;
        KeepPlayersSettings(DateTime(2001, 2, 3, 12));
        const QString kept = StoredValue(FirstStartDateKey).StringValue();
        ASSERT_FALSE(kept.isEmpty());
        if (c.leftBeside) {
            QFile index(own.File() + QStringLiteral("-shm"));
            ASSERT_TRUE(index.open(QIODevice::WriteOnly) && index.resize(32768));
            QFile log(own.File() + QStringLiteral("-wal"));
            ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        }
        StartNewPreferenceRun();
        own.Reopen();

        DebugLogCapture log;
        SqliteDiskFaults faults(c.fault);
        Load();
        EXPECT_EQ(GetPrefsDateValue(FirstStartDateKey, std::nullopt, QString()), DateTime(2001, 2, 3, 12));
        EXPECT_FALSE(ReadBool(Speech));
        EXPECT_FALSE(ReadBool(CheckAtStart));
        SetPrefsValue(Proxy, QStringLiteral("changed.example"));
        EXPECT_EQ(GetPrefsStrValue(Proxy), "changed.example") << "kept in memory for the run";
        EXPECT_GE(PreferenceMemory::OwedWrites(), 1);
        ExpectToldOnce(log, "cannot write to the registry just now", "it can only be read just now");

        // Room comes back: the retry stores what the run changed.
        faults.Set(Fault::None);
        EXPECT_TRUE(ProcessEventsUntil([] { return PreferenceMemory::OwedWrites() == 0; }, 30000));
        EXPECT_EQ(StoredValue(Proxy).StringValue(), "changed.example");
        Close();

        EXPECT_EQ(StoredValue(FirstStartDateKey).StringValue(), kept);
        EXPECT_FALSE(StoredValue(Speech).BooleanValue());
        EXPECT_FALSE(StoredValue(CheckAtStart).BooleanValue());
        StartNewPreferenceRun();
    }
}

// A store whose last run was cut off keeps its last writes in the log. Where
// the log can be read only by making its index, and nothing can be made, the
// file alone would answer older values: the store is not read at all. The
// run goes on with defaults, but what it writes back of them (the first
// start's date, the exception flag, the version last run) is never stored
// over what the store keeps; what the player changes is.
TEST_F(PreferenceStoreUnwritableTest, AStoreThatCannotBeReadIsNeverWrittenOverWithDefaults)
{
    const DateTime older(1999, 9, 9, 12), kept(2001, 2, 3, 12);
    const QString exceptions = QStringLiteral("NSApplicationShowExceptions");
    const QString version = QStringLiteral("LastVersion");
    KeepPlayersSettings(older);
    StartNewPreferenceRun();
    scratch.Reopen();
    ASSERT_EQ(RunInChild([&] {
                  Load();
                  SetPrefsValue(FirstStartDateKey, std::optional<DateTime>(kept));
                  SetPrefsValue(exceptions, false, false, QString());
                  SetPrefsValue(version, QStringLiteral("0.9"));
                  _exit(0);
              }),
              0);
    ASSERT_GT(QFileInfo(scratch.File() + QStringLiteral("-wal")).size(), 0);
    ASSERT_TRUE(QFile::remove(scratch.File() + QStringLiteral("-shm")));

    {
        DebugLogCapture log;
        SqliteDiskFaults faults(Fault::NoNewFiles);
        Load();
        EXPECT_NE(GetPrefsDateValue(FirstStartDateKey, std::nullopt, QString()), older)
            << "never read from the file alone";
        EXPECT_TRUE(ReadBool(Speech)) << "the default";
        SetPrefsValue(Speech, false, false, QString());
        SetPrefsValue(Proxy, QStringLiteral("changed.example"));
        ExpectToldOnce(log, "cannot read the registry just now", "it can be neither written nor read just now");

        // The mount takes writes again, and the program quits.
        faults.Set(Fault::None);
        Save();
        CorePreferences::Close();
    }
    StartNewPreferenceRun();
    scratch.Reopen();
    EXPECT_FALSE(StoredValue(exceptions).BooleanValue());
    EXPECT_EQ(StoredValue(version).StringValue(), "0.9");
    EXPECT_FALSE(StoredValue(Speech).BooleanValue()) << "the player's change is stored";
    EXPECT_EQ(StoredValue(Proxy).StringValue(), "changed.example");
    Load();
    EXPECT_EQ(GetPrefsDateValue(FirstStartDateKey, std::nullopt, QString()), kept);
}
