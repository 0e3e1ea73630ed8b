/*
 * Tests the scalar preference calls. It covers where the program's key and other domains' keys
 * live, what Load records and builds as the defaults table, what getters answer before and after
 * Load, how setters delete values, how dates are read from time stamps and legacy numbers, and
 * that registry failures never reach the caller. The Program and Stored helpers go straight to the
 * program's registry key, so a test can see what was actually stored instead of what a getter
 * answers. Tests on PreferenceStoreTest call Load themselves when they need it, and Save is
 * checked on PreferenceStoreAppTest.
 */
#include "preference_store_fixture.h"

#include "core/ExtensionDate.h"
#include "platform/registry/RegistryItem.h"
#include "platform/runtime/Exceptions.h"
#include "support/TimeZoneScope.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace CorePreferences;

namespace {

// Opens the program's key with the flag true. Elsewhere, the flag false makes the constructor
// throw when the key does not exist yet.
RegistryItem Program() { return RegistryItem(ProgramKey, true); }

// The value stored under the program's key, Nil when there is none.
Variant Stored(const QString& name) { return RegistryItem(ProgramKey, true).Value(name); }

} // namespace

TEST_F(PreferenceStoreTest, LocationsAndDomains)
{
    EXPECT_EQ(ProgramKey,
              QStringLiteral("HKEY_CURRENT_USER\\Software\\Brindlewick Software\\com.halverstone.QuillmereII"));
    // An empty domain maps to the program's own key. Any other domain is a sibling key under the
    // same maker prefix.
    EXPECT_EQ(DomainKey(QString()), ProgramKey);
    EXPECT_EQ(DomainKey(QStringLiteral("com.example.Other")),
              QStringLiteral("HKEY_CURRENT_USER\\Software\\Brindlewick Software\\com.example.Other"));
    EXPECT_EQ(MakerKeyPrefix + ProgramIdentifier, ProgramKey);
}

TEST_F(PreferenceStoreTest, FirstRunAnswersDefaultsThenLoadRecordsItsBookkeeping)
{
    // On a first run the program's key does not exist, and before Load the getters answer without
    // the table. The Boolean read answers false even when asked to ignore the loaded flag, and the
    // message answers empty text.
    EXPECT_THROW(RegistryItem(ProgramKey, false), RegistryAccessErrorException);
    EXPECT_TRUE(GetPrefsBoolValue(QStringLiteral("CheckUpdatesAtStartup"), QString(), true) == false);
    EXPECT_EQ(GetPrefsStrValue(QStringLiteral("SoftwareUpdateLastMsg")), QString());

    const DateTime before = DateTime::Now();
    Load();
    const DateTime after = DateTime::Now();

    EXPECT_TRUE(PrefsLoaded);
    const QStringList defaults = {"CheckUpdatesAtStartup",
                                  "ShowUnsupportedWarning",
                                  "ShowDebugMenu",
                                  "EnableLiveSearch",
                                  "ProxyPort",
                                  "ResolveFileLocationsExtensively",
                                  FirstStartDateKey,
                                  "SoftwareUpdateLastMsg",
                                  "SpeechEnabled"};
    // The defaults table holds exactly these nine keys, in this order.
    ASSERT_EQ(PrefsDefaults->Count(), defaults.size());
    for (int i = 0; i < defaults.size(); ++i) EXPECT_EQ(PrefsDefaults->Key(i).StringValue(), defaults[i]);

    // The program's key now exists and holds the first-start date (the time of
    // this Load, as a time stamp) and "NSApplicationShowExceptions"; the game's
    // speech setting is a default, not a stored value.
    RegistryItem program(ProgramKey, false);
    ASSERT_EQ(program.KeyCount(), 2);
    EXPECT_EQ(program.Name(0), FirstStartDateKey);
    EXPECT_EQ(program.KeyType(0), 0);
    // The first-start date is stored as time-stamp text, and it must fall between the clock
    // readings taken just before and just after Load.
    const auto firstStart = ExtensionDate::ParseTimeStampTPX(program.Value(0).StringValue());
    ASSERT_TRUE(firstStart.has_value());
    EXPECT_GE(firstStart->WholeSecondsFrom1970(), before.WholeSecondsFrom1970());
    EXPECT_LE(firstStart->WholeSecondsFrom1970(), after.WholeSecondsFrom1970());
    EXPECT_EQ(program.Name(1), QStringLiteral("NSApplicationShowExceptions"));
    EXPECT_TRUE(program.Value(1).BooleanValue());
    // SpeechEnabled answers true from the table even though nothing is stored for it.
    EXPECT_TRUE(Stored(QStringLiteral("SpeechEnabled")).IsNull());
    EXPECT_TRUE(GetPrefsBoolValue(QStringLiteral("SpeechEnabled"), QString(), false));

    // Defaults answer for keys that are not stored.
    EXPECT_EQ(GetPrefsStrValue(QStringLiteral("SoftwareUpdateLastMsg")), QStringLiteral("Not checked."));
    // ProxyPort answers 80 from the table. The keys BypassHeaven and Unknown have no entry, so
    // they answer false and 0.
    EXPECT_EQ(GetPrefsNumberValue(QStringLiteral("ProxyPort"), QString()), 80);
    EXPECT_TRUE(GetPrefsBoolValue(QStringLiteral("CheckUpdatesAtStartup"), QString(), false));
    EXPECT_FALSE(GetPrefsBoolValue(QStringLiteral("BypassHeaven"), QString(), false));
    EXPECT_EQ(GetPrefsStrValue(QStringLiteral("ProxyAddress")), QString());
    EXPECT_EQ(GetPrefsNumberValue(QStringLiteral("Unknown"), QString()), 0);
}

TEST_F(PreferenceStoreTest, GettersReadTheStoreOnlyOnceLoaded)
{
    // Stored by an earlier run.
    SetPrefsValue(QStringLiteral("ProxyAddress"), QStringLiteral("proxy.example"));
    SetPrefsValue(QStringLiteral("ShowDebugMenu"), true, false, QString());
    SetPrefsValue(QStringLiteral("CheckUpdatesAtStartup"), false, false, QString());
    SetPrefsValue(QStringLiteral("ProxyPort"), QStringLiteral("8080"));
    SetPrefsValue(QStringLiteral("SoftwareUpdateLastMsg"), QStringLiteral("Up to date."));
    const DateTime stamp(2023, 7, 14, 9, 30, 5, 0, TimeZone::FromSeconds(2 * 3600));
    SetPrefsValue(QStringLiteral("AppStoreRateLastAsk"), stamp);

    const struct {
        const char* what;
        std::function<Variant()> read;
        Variant beforeLoad;
        Variant afterLoad;
    } cases[] = {
        {"text", [] { return Variant(GetPrefsStrValue("ProxyAddress")); }, QString(), "proxy.example"},
        {"text with a default", [] { return Variant(GetPrefsStrValue("SoftwareUpdateLastMsg")); }, QString(),
         "Up to date."},
        {"Boolean", [] { return Variant(GetPrefsBoolValue("ShowDebugMenu", QString(), false)); }, false, true},
        {"Boolean, loaded flag ignored", [] { return Variant(GetPrefsBoolValue("ShowDebugMenu", QString(), true)); },
         true, true},
        {"Boolean over a True default",
         [] { return Variant(GetPrefsBoolValue("CheckUpdatesAtStartup", QString(), false)); }, false, false},
        {"number written as text", [] { return Variant(GetPrefsNumberValue("ProxyPort", QString())); }, 0.0, 8080.0},
        {"date", [] { return Variant(GetPrefsDateValue("AppStoreRateLastAsk", std::nullopt, QString())); }, Variant(),
         stamp},
    };
    // Before Load, every getter answers its empty value (empty text, false, 0 or Nil) even though
    // the store holds a value. The exception is the Boolean read whose third argument is true,
    // which reads the store and answers true.
    for (const auto& c : cases) EXPECT_EQ(c.read(), c.beforeLoad) << c.what << " before Load";

    // The debug flag's early read (loaded flag ignored) leaves an empty table behind.
    PrefsDefaults = std::make_shared<Dictionary>();
    // An empty table set before Load changes none of those answers.
    for (const auto& c : cases) EXPECT_EQ(c.read(), c.beforeLoad) << c.what << " before Load, empty table";

    Load();
    // After Load, every getter answers the stored value, and a stored false overrides
    // CheckUpdatesAtStartup's true default.
    for (const auto& c : cases) EXPECT_EQ(c.read(), c.afterLoad) << c.what << " after Load";

    const auto date = GetPrefsDateValue(QStringLiteral("AppStoreRateLastAsk"), std::nullopt, QString());
    // The date keeps its +2 hour offset both when read and in the stored text
    // "2023-07-14T09:30:05+02:00".
    EXPECT_EQ(date->SecondsFromGMT(), 2 * 3600);
    EXPECT_EQ(Stored(QStringLiteral("AppStoreRateLastAsk")).StringValue(), QStringLiteral("2023-07-14T09:30:05+02:00"));
}

TEST_F(PreferenceStoreTest, EmptyTextRemoveAndNoDateDeleteTheValue)
{
    Load();
    SetPrefsValue(QStringLiteral("ProxyPort"), QStringLiteral("3128"));
    EXPECT_EQ(GetPrefsNumberValue(QStringLiteral("ProxyPort"), QString()), 3128);
    // Setting empty text deletes the stored value, so ProxyPort falls back to its default of 80.
    SetPrefsValue(QStringLiteral("ProxyPort"), QString());
    EXPECT_TRUE(Stored(QStringLiteral("ProxyPort")).IsNull());
    EXPECT_EQ(GetPrefsNumberValue(QStringLiteral("ProxyPort"), QString()), 80);

    SetPrefsValue(QStringLiteral("HasRated"), true, false, QString());
    EXPECT_TRUE(GetPrefsBoolValue(QStringLiteral("HasRated"), QString(), false));
    // With the third argument true, the Boolean setter deletes the value instead of storing it.
    SetPrefsValue(QStringLiteral("HasRated"), true, true, QString());
    EXPECT_TRUE(Stored(QStringLiteral("HasRated")).IsNull());

    SetPrefsValue(QStringLiteral("AppStoreRateLastAsk"), DateTime::Now());
    // An empty optional deletes the stored date.
    SetPrefsValue(QStringLiteral("AppStoreRateLastAsk"), std::optional<DateTime>());
    EXPECT_TRUE(Stored(QStringLiteral("AppStoreRateLastAsk")).IsNull());

    // Deleting what is not there stores nothing and is no failure; a text
    // setter leaves a dictionary of the same name alone.
    const int before = Program().KeyCount();
    SetPrefsValue(QStringLiteral("NeverStored"), QString());
    EXPECT_EQ(Program().KeyCount(), before);
    Program().AddFolder(QStringLiteral("WindowPreferences")).SetValue(QStringLiteral("Top"), QStringLiteral("10"));
    SetPrefsValue(QStringLiteral("WindowPreferences"), QString());
    EXPECT_EQ(Program().FolderCount(), 1);
}

TEST_F(PreferenceStoreTest, SettersWorkBeforeLoadAndCreateTheProgramKey)
{
    EXPECT_THROW(RegistryItem(ProgramKey, false), RegistryAccessErrorException);
    // A setter works before Load and creates the program's key even when it only deletes, leaving
    // the key with no values.
    SetPrefsValue(QStringLiteral("NothingYet"), QString());
    RegistryItem program(ProgramKey, false);
    EXPECT_EQ(program.KeyCount(), 0);
    // The item opened before this write sees the new value without being reopened.
    SetPrefsValue(QStringLiteral("LastVersion"), QStringLiteral("1.9"));
    EXPECT_EQ(program.Value(QStringLiteral("LastVersion")).StringValue(), QStringLiteral("1.9"));
}

TEST_F(PreferenceStoreTest, DatesReadTimeStampsAndLegacyNumbers)
{
    // UTC is forced so that legacy numbers, counted in local time, come out as Z time stamps.
    TimeZoneScope zone("UTC0");
    Load();
    const struct {
        const char* what;
        RegistryValue stored;
        std::optional<QString> expected; // as a time stamp; none for no date
    } cases[] = {
        {"time stamp", RegistryValue::FromString("2021-08-06T23:20:41Z"), QStringLiteral("2021-08-06T23:20:41Z")},
        {"time stamp with offset", RegistryValue::FromString("2021-08-06T23:20:41-05:00"),
         QStringLiteral("2021-08-06T23:20:41-05:00")},
        // 3,000,000,000 seconds after 1904-01-01 00:00 local time.
        {"legacy number", RegistryValue::FromInt64(3000000000), QStringLiteral("1999-01-24T05:20:00Z")},
        {"legacy number as text", RegistryValue::FromString("3000000000"), QStringLiteral("1999-01-24T05:20:00Z")},
        {"unreadable text", RegistryValue::FromString("next Tuesday"), std::nullopt},
    };
    // Each case is stored raw, then read with the current time as the default. Unreadable text
    // answers no date instead of that default.
    for (const auto& c : cases) {
        Program().SetRawValue(QStringLiteral("Date"), c.stored);
        const auto date = GetPrefsDateValue(QStringLiteral("Date"), DateTime::Now(), QString());
        ASSERT_EQ(date.has_value(), c.expected.has_value()) << c.what;
        if (date) {
            EXPECT_EQ(ExtensionDate::ISO8601TimeStampTPX(*date), *c.expected) << c.what;
        }
    }

    // Nothing stored and no table entry: exactly the default given, Nil too.
    const DateTime given(2000, 1, 2, 3, 4, 5, 6, TimeZone::FromSeconds(-3600));
    // With nothing stored and no table entry, the given default comes back whole, including its
    // nanosecond and its -3600 second offset.
    const auto answered = GetPrefsDateValue(QStringLiteral("AppStoreRateLastAsk"), given, QString());
    ASSERT_TRUE(answered.has_value());
    EXPECT_EQ(*answered, given);
    EXPECT_EQ(answered->Nanosecond(), 6);
    EXPECT_EQ(answered->SecondsFromGMT(), -3600);
    // The same read with no default answers no date at all.
    EXPECT_FALSE(GetPrefsDateValue(QStringLiteral("AppStoreRateLastAsk"), std::nullopt, QString()).has_value());
}

TEST_F(PreferenceStoreTest, LoadRewritesTheFirstStartDateAndRunsOnce)
{
    TimeZoneScope zone("UTC0");
    // An old run kept the first start as a legacy number.
    Program().SetRawValue(FirstStartDateKey, RegistryValue::FromInt64(3000000000));
    Load();
    // Load rewrites the legacy first-start number as time-stamp text.
    EXPECT_EQ(Stored(FirstStartDateKey).StringValue(), QStringLiteral("1999-01-24T05:20:00Z"));

    const DictionaryPtr table = PrefsDefaults;
    const Variant firstDefault = table->Value(FirstStartDateKey);
    SetPrefsValue(QStringLiteral("NSApplicationShowExceptions"), false, false, QString());
    // A second Load keeps the same table object and the same first-start default. It does not
    // reset NSApplicationShowExceptions, which was set false just before.
    Load(); // a second call changes nothing
    EXPECT_EQ(PrefsDefaults, table);
    EXPECT_EQ(PrefsDefaults->Value(FirstStartDateKey), firstDefault);
    EXPECT_FALSE(GetPrefsBoolValue(QStringLiteral("NSApplicationShowExceptions"), QString(), false));

    // An unreadable first-start date is dropped, and the next run records its own.
    Program().SetRawValue(FirstStartDateKey, RegistryValue::FromString(QStringLiteral("garbage")));
    StartNewRun();
    // The first new run drops the unreadable date without storing a replacement; only the run
    // after it records a fresh time stamp.
    Load();
    EXPECT_TRUE(Stored(FirstStartDateKey).IsNull());
    StartNewRun();
    Load();
    EXPECT_TRUE(ExtensionDate::ParseTimeStampTPX(Stored(FirstStartDateKey).StringValue()).has_value());
}

TEST_F(PreferenceStoreTest, ASpeechChoiceOfFalseSurvivesTheNextStart)
{
    Load();
    EXPECT_TRUE(GetPrefsBoolValue(QStringLiteral("SpeechEnabled"), QString(), false));
    // A stored false for SpeechEnabled is not overwritten by its true default when the next run
    // loads.
    SetPrefsValue(QStringLiteral("SpeechEnabled"), false, false, QString());

    StartNewRun();
    Load();
    EXPECT_FALSE(GetPrefsBoolValue(QStringLiteral("SpeechEnabled"), QString(), false));
}

TEST_F(PreferenceStoreTest, DomainsNameKeysBesideTheProgramsKey)
{
    Load();
    const QString domain = QStringLiteral("com.example.Other");
    // A domain's value is kept only under that domain's key, so the same name under the program's
    // key still answers false.
    SetPrefsValue(QStringLiteral("Flag"), true, false, domain);
    EXPECT_TRUE(GetPrefsBoolValue(QStringLiteral("Flag"), domain, false));
    EXPECT_FALSE(GetPrefsBoolValue(QStringLiteral("Flag"), QString(), false));
    EXPECT_TRUE(RegistryItem(MakerKeyPrefix + domain, false).Value(QStringLiteral("Flag")).BooleanValue());

    // Text "2.5" under a domain reads as the number 2.5. A domain with no key answers 0.
    RegistryItem(MakerKeyPrefix + domain, false).SetValue(QStringLiteral("Level"), QStringLiteral("2.5"));
    EXPECT_EQ(GetPrefsNumberValue(QStringLiteral("Level"), domain), 2.5);
    EXPECT_EQ(GetPrefsNumberValue(QStringLiteral("Level"), QStringLiteral("com.example.Missing")), 0);
}

TEST_F(PreferenceStoreTest, DefaultsTableNeedsItsTable)
{
    // Without a table, GetDefault answers the fallback it is given, and SetPrefsDefaultValue
    // throws NilObjectException.
    EXPECT_EQ(GetDefault(QStringLiteral("ProxyPort"), QStringLiteral("none")).StringValue(), QStringLiteral("none"));
    EXPECT_THROW(SetPrefsDefaultValue(QStringLiteral("x"), 1), NilObjectException);
    PrefsDefaults = std::make_shared<Dictionary>();
    SetPrefsDefaultValue(QStringLiteral("x"), 1);
    SetPrefsDefaultValue(QStringLiteral("X"), 2);
    // Setting "X" replaced the value under "x", so table keys match regardless of case, and the
    // value 2 reads back as Int64.
    EXPECT_EQ(GetDefault(QStringLiteral("x"), 0).Int64Value(), 2);
    // SynchronizeTPX reports true for the program's identifier.
    EXPECT_TRUE(SynchronizeTPX(ProgramIdentifier, false, true));
}

TEST_F(PreferenceStoreTest, RegistryFailuresAreNeverReported)
{
    // A registry that cannot be opened (a plain file stands where its folder
    // should be): readers answer defaults, or what this run wrote, which is
    // held for later; nothing is thrown.
    const QString folder = QFileInfo(scratch.File()).absolutePath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).absolutePath()));
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // Load still marks the store as loaded when the registry cannot be opened.
    EXPECT_NO_THROW(Load());
    EXPECT_TRUE(PrefsLoaded);
    EXPECT_FALSE(GetPrefsBoolValue(QStringLiteral("HasRated"), QString(), false));
    EXPECT_NO_THROW(SetPrefsValue(QStringLiteral("HasRated"), true, false, QString()));
    EXPECT_NO_THROW(SetPrefsValue(QStringLiteral("ProxyAddress"), QStringLiteral("x")));
    // Values written in this run answer later reads, although nothing reached the registry.
    EXPECT_TRUE(GetPrefsBoolValue(QStringLiteral("HasRated"), QString(), false));
    EXPECT_EQ(GetPrefsStrValue(QStringLiteral("ProxyAddress")), QStringLiteral("x"));
    EXPECT_TRUE(GetPrefsBoolValue(QStringLiteral("CheckUpdatesAtStartup"), QString(), true));
    EXPECT_EQ(GetPrefsStrValue(QStringLiteral("SoftwareUpdateLastMsg")), QStringLiteral("Not checked."));
    EXPECT_EQ(GetPrefsNumberValue(QStringLiteral("ProxyPort"), QString()), 80);
    // The first-start date answered here comes from the table, since nothing could be stored.
    EXPECT_TRUE(GetPrefsDateValue(FirstStartDateKey, std::nullopt, QString()).has_value()); // the table's
    EXPECT_EQ(GetPrefsDictionaryValue(QStringLiteral("WindowPreferences")), nullptr);
    EXPECT_NO_THROW(SetPrefsDictionaryValue(QStringLiteral("WindowPreferences"), std::make_shared<Dictionary>()));
    EXPECT_NO_THROW(Close());
    // Close does not create the registry file where the blocker stands.
    EXPECT_FALSE(QFileInfo(scratch.File()).exists());
}

TEST_F(PreferenceStoreAppTest, SaveStoresTheShortVersionAlsoBeforeLoad)
{
    // Save stores the short version "2.0.3" even before Load, and it does not mark the store as
    // loaded.
    Save();
    EXPECT_EQ(Stored(QStringLiteral("LastVersion")).StringValue(), QStringLiteral("2.0.3"));
    EXPECT_FALSE(PrefsLoaded);
    Program().SetValue(QStringLiteral("LastVersion"), QStringLiteral("1.0"));
    Load();
    // After Load, Save overwrites the "1.0" written straight into the registry.
    Save();
    EXPECT_EQ(GetPrefsStrValue(QStringLiteral("LastVersion")), QStringLiteral("2.0.3"));
}
