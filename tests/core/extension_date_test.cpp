/*
 * Tests ParseTimeStampTPX and ISO8601TimeStampTPX together with the other ExtensionDate helpers.
 * The parser takes ISO 8601 stamps, plain numbers as seconds since 1970, and SQL-style dates read
 * in the local zone. The writer emits a date's own reading and offset, and a written stamp must
 * read back unchanged. The TEST_P cases run once for each zone in kTestTimeZones, so any result
 * that must not depend on the user's zone is checked in each. The remaining tests cover legacy
 * dates, CopyWithNewGMTOffset, DaysInMonth and NiceDateTPX.
 */
#include "core/ExtensionDate.h"

#include "support/QtPrinting.h"
#include "support/TimeZoneScope.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace ExtensionDate;

namespace {

constexpr qint64 kStamp = 1628292041; // 2021-08-06 23:20:41 GMT

// One parsed stamp's expected fields, compared with the DateTime accessors; offset is in seconds
// east of GMT, so +02:00 is 7200 and -04:30 is -16200.
struct Expected {
    qint64 year;
    int month, day, hour, minute, second, nanosecond;
    qint64 offset;
};

} // namespace

// Parameterised by the zone fixture; the instantiation further down runs each TEST_P below once
// for every test zone.
class TimeStamps : public InEveryTimeZone {};

// Stamps whose meaning does not depend on the user's zone.
TEST_P(TimeStamps, ParserReadsTheStampForms)
{
    // A nullopt entry means the parse must fail. Fraction digits past the ninth are dropped
    // (123456789123 gives 123456789), and anything after a second dot is ignored. "+5:3" counts
    // hours and minutes separately: 5*3600 + 3*60 = 18180. Empty date fields take their first
    // value, so "2021--" is 1 January and "-08-06" falls in year 1.
    const struct {
        const char* text;
        std::optional<Expected> expected;
    } cases[] = {
        {"2021-08-06T23:20:41Z", Expected{2021, 8, 6, 23, 20, 41, 0, 0}},
        {"2021-08-07T01:20:41+02:00", Expected{2021, 8, 7, 1, 20, 41, 0, 7200}},
        {"2021-08-06T18:50:41-04:30", Expected{2021, 8, 6, 18, 50, 41, 0, -16200}},
        {"2021-08-06t23:20:41z", Expected{2021, 8, 6, 23, 20, 41, 0, 0}},
        {"2021-08-06T23:20:41", Expected{2021, 8, 6, 23, 20, 41, 0, 0}}, // no zone: GMT
        {"2021-08-06T23:20", Expected{2021, 8, 6, 23, 20, 0, 0, 0}},
        {"2021-08-06T23:20Z", std::nullopt}, // "Z" only after the seconds' colon
        {"2021-08-06T23:20:Z", Expected{2021, 8, 6, 23, 20, 0, 0, 0}},
        {"2021-08-06T23:20:41.25Z", Expected{2021, 8, 6, 23, 20, 41, 250000000, 0}},
        {"2021-08-06T23:20:41.5.9Z", Expected{2021, 8, 6, 23, 20, 41, 500000000, 0}},
        {"2021-08-06T23:20:41.3Z", Expected{2021, 8, 6, 23, 20, 41, 300000000, 0}},
        {"2021-08-06T23:20:41.123456789123Z", Expected{2021, 8, 6, 23, 20, 41, 123456789, 0}},
        {"2021-08-06T23:20:41.Z", Expected{2021, 8, 6, 23, 20, 41, 0, 0}},
        {"2021-08-06T23:20:1Z", Expected{2021, 8, 6, 23, 20, 1, 0, 0}}, // no width rule for seconds
        {"2021-08-06T23:20:0041Z", Expected{2021, 8, 6, 23, 20, 41, 0, 0}},
        {"2021-08-06T10:00:00+0530", Expected{2021, 8, 6, 10, 0, 0, 0, 19800}},
        {"2021-08-06T10:00:00+05:30", Expected{2021, 8, 6, 10, 0, 0, 0, 19800}},
        {"2021-08-06T10:00:00+05", Expected{2021, 8, 6, 10, 0, 0, 0, 18000}},
        {"2021-08-06T10:00:00+5", std::nullopt},
        {"2021-08-06T10:00:00+053", std::nullopt},
        {"2021-08-06T10:00:00+5:3", Expected{2021, 8, 6, 10, 0, 0, 0, 18180}},
        {"2021-08-06T10:00:00-0130", Expected{2021, 8, 6, 10, 0, 0, 0, -5400}},
        {"2021-08-06T10:00:00+05:30:00", std::nullopt},                       // three parts
        {"2021-08-06T10:00:00+CET", Expected{2021, 8, 6, 10, 0, 0, 0, 7200}}, // summer in CET
        {"2021-08-06T10:00:00-CET", Expected{2021, 8, 6, 10, 0, 0, 0, 7200}}, // the sign is ignored
        {"2021-01-06T10:00:00+CET", Expected{2021, 1, 6, 10, 0, 0, 0, 3600}},
        {"2021-08-06T10:00:00+Nowhere", Expected{2021, 8, 6, 10, 0, 0, 0, 0}}, // unknown name: offset 0
        {"2021-08-06T10:00:00Z+01:00", std::nullopt},
        {"2021-08-06T10:00:00+19:00", std::nullopt}, // beyond any zone
        {"2021-8-6T10:00:00Z", std::nullopt},
        {"21-08-06T10:00:00Z", std::nullopt},
        {"2021-08-06T1:00:00Z", std::nullopt},
        {"2021--T10:20:30Z", Expected{2021, 1, 1, 10, 20, 30, 0, 0}},
        {"-08-06T10:20:30Z", Expected{1, 8, 6, 10, 20, 30, 0, 0}},
        {"2021-02-29T00:00:00Z", std::nullopt},
        {"2020-02-29T00:00:00Z", Expected{2020, 2, 29, 0, 0, 0, 0, 0}},
        {"2021-08-06T24:00:00Z", std::nullopt},
        {"2021-08-06T23:60:00Z", std::nullopt},
        {"2021-08-06T23:20:60Z", std::nullopt},
        {"2021-13-06T23:20:41Z", std::nullopt},
        {"2021-08-06TT23:20:41Z", std::nullopt},
        {"2021-08-06 T23:20:41Z", std::nullopt},
        {"2021-08-06T23:20:41 Z", std::nullopt},
        {"Aug 6, 2021", std::nullopt},
        {"", std::nullopt},
        {"T", std::nullopt},
        {"0000-01-01T00:00:00Z", std::nullopt}, // no year 0
    };
    // The presence check comes first, so the field comparisons only run on a date that was parsed.
    for (const auto& c : cases) {
        const std::optional<DateTime> d = ParseTimeStampTPX(QString::fromLatin1(c.text));
        ASSERT_EQ(d.has_value(), c.expected.has_value()) << c.text;
        if (!d) continue;
        const Expected& e = *c.expected;
        EXPECT_EQ(d->Year(), e.year) << c.text;
        EXPECT_EQ(d->Month(), e.month) << c.text;
        EXPECT_EQ(d->Day(), e.day) << c.text;
        EXPECT_EQ(d->Hour(), e.hour) << c.text;
        EXPECT_EQ(d->Minute(), e.minute) << c.text;
        EXPECT_EQ(d->Second(), e.second) << c.text;
        EXPECT_EQ(d->Nanosecond(), e.nanosecond) << c.text;
        EXPECT_EQ(d->SecondsFromGMT(), e.offset) << c.text;
    }
}

TEST_P(TimeStamps, WrittenStampsReadBackUnchanged)
{
    // Years below 1000 are padded to four digits; past 9999 they take as many digits as they need.
    for (const char* text : {"2021-08-06T23:20:41Z", "2021-08-07T01:20:41+02:00", "2021-08-06T18:50:41-04:30",
                             "0999-12-31T00:00:00Z", "2021-08-06T23:20:41+05:45", "2021-08-06T23:20:41-00:30",
                             // past the year 9999 the year takes the digits it needs
                             "10000-01-01T00:00:00Z", "17814-05-16T00:53:20Z", "9999999-12-31T23:59:59Z"}) {
        const std::optional<DateTime> d = ParseTimeStampTPX(QString::fromLatin1(text));
        ASSERT_TRUE(d.has_value()) << text;
        EXPECT_EQ(ISO8601TimeStampTPX(*d), QString::fromLatin1(text));
    }
    // A date some nine million years ahead comes back through its stamp.
    const DateTime far(3.0e14, TimeZone::FromSeconds(0));
    EXPECT_EQ(ParseTimeStampTPX(ISO8601TimeStampTPX(far))->WholeSecondsFrom1970(), far.WholeSecondsFrom1970());
    // An eight-digit year and an overflowing one are refused, and so is a year of only three
    // digits.
    for (const char* beyond :
         {"10000000-01-01T00:00:00Z", "999999999999999999999-01-01T00:00:00Z", "999-01-01T00:00:00Z"})
        EXPECT_FALSE(ParseTimeStampTPX(QString::fromLatin1(beyond)).has_value()) << beyond;
    // The writer drops the fraction, writes T and Z in capitals, and marks a zoneless stamp as GMT
    // with Z.
    EXPECT_EQ(ISO8601TimeStampTPX(*ParseTimeStampTPX(QStringLiteral("2021-08-06t23:20:41.25z"))),
              QStringLiteral("2021-08-06T23:20:41Z"));
    EXPECT_EQ(ISO8601TimeStampTPX(*ParseTimeStampTPX(QStringLiteral("2021-08-06T23:20:41"))),
              QStringLiteral("2021-08-06T23:20:41Z"));
}

// A bare number counts seconds, not a year or a date: "2021" is 2021 seconds after 1970, and "1.5"
// keeps only its whole second.
TEST_P(TimeStamps, NumbersAreSecondsSince1970InTheLocalZone)
{
    const struct {
        const char* text;
        qint64 instant;
    } cases[] = {{"1628292041", kStamp}, {"2021", 2021}, {"20210806", 20210806}, {"-60", -60}, {"1.5", 1}};
    for (const auto& c : cases) {
        const std::optional<DateTime> d = ParseTimeStampTPX(QString::fromLatin1(c.text));
        ASSERT_TRUE(d.has_value()) << c.text;
        EXPECT_EQ(d->WholeSecondsFrom1970(), c.instant) << c.text;
        EXPECT_TRUE(d->Timezone().IsCurrent()) << c.text;
    }
    const DateTime year2021 = *ParseTimeStampTPX(QStringLiteral("2021"));
    // 2021 seconds is 33 minutes and 41 seconds, so the GMT reading is 00:33:41 on the first day
    // of 1970.
    EXPECT_EQ(CopyWithNewGMTOffset(DateTime(year2021.SecondsFrom1970(), TimeZone::FromSeconds(0)), 0).SQLDateTime(),
              QStringLiteral("1970-01-01 00:33:41"));
    // 20210806 seconds is about 234 days, still inside 1970.
    EXPECT_EQ(
        DateTime(ParseTimeStampTPX(QStringLiteral("20210806"))->SecondsFrom1970(), TimeZone::FromSeconds(0)).Year(),
        1970);
    EXPECT_FALSE(ParseTimeStampTPX(QStringLiteral("1e300")).has_value()); // too many seconds for a date
}

TEST_P(TimeStamps, SqlFormsAreLocalTime)
{
    const DateTime day = *ParseTimeStampTPX(QStringLiteral("2021-08-06"));
    EXPECT_EQ(day.SQLDateTime(), QStringLiteral("2021-08-06 00:00:00"));
    EXPECT_TRUE(day.Timezone().IsCurrent());
    const DateTime moment = *ParseTimeStampTPX(QStringLiteral("2021-08-06 23:20:41"));
    EXPECT_EQ(moment.SQLDateTime(), QStringLiteral("2021-08-06 23:20:41"));
    // The SQL form is read as a local reading, so adding the zone's offset back gives the
    // GMT-reading value; at +02:00 the instant is kStamp - 7200, and adding 7200 returns kStamp.
    EXPECT_EQ(moment.WholeSecondsFrom1970() + moment.SecondsFromGMT(), kStamp);
    // Trailing text, slashes and hour 25 are each refused.
    for (const char* bad : {"2021-08-06 23:20:41 junk", "2021/08/06", "2021-08-06 25:00:00"})
        EXPECT_FALSE(ParseTimeStampTPX(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST_P(TimeStamps, WriterUsesTheDatesOwnReadingAndOffset)
{
    const struct {
        qint64 offset;
        const char* stamp;
    } cases[] = {{0, "2021-08-06T23:20:41Z"},           {7200, "2021-08-07T01:20:41+02:00"},
                 {-16200, "2021-08-06T18:50:41-04:30"}, {20700, "2021-08-07T05:05:41+05:45"},
                 {-1800, "2021-08-06T22:50:41-00:30"},  {3659, "2021-08-07T00:21:40+01:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(ISO8601TimeStampTPX(DateTime(double(kStamp), TimeZone::FromSeconds(c.offset))),
                  QString::fromLatin1(c.stamp));
    // Year 999 is padded to 0999; year 12345 keeps all five digits.
    EXPECT_EQ(ISO8601TimeStampTPX(DateTime(999, 12, 31, 0, 0, 0, 0, TimeZone::FromSeconds(0))),
              QStringLiteral("0999-12-31T00:00:00Z"));
    EXPECT_EQ(ISO8601TimeStampTPX(DateTime(12345, 1, 2, 3, 4, 5, 0, TimeZone::FromSeconds(0))),
              QStringLiteral("12345-01-02T03:04:05Z"));

    // A date in the local zone: its reading with the offset in force at it,
    // which reads back as the same instant.
    for (const DateTime& local : {DateTime(2021, 1, 15, 12, 0, 0), DateTime(2021, 7, 15, 12, 0, 0)}) {
        const QString stamp = ISO8601TimeStampTPX(local);
        EXPECT_TRUE(stamp.startsWith(local.SQLDate() + u'T' + QStringLiteral("12:00:00"))) << stamp.toStdString();
        EXPECT_EQ(ParseTimeStampTPX(stamp)->WholeSecondsFrom1970(), local.WholeSecondsFrom1970());
    }
}

TEST_P(TimeStamps, LegacyDatesKeepTheirLocalReading)
{
    // 2082844800 legacy seconds reads as local midnight at the start of 1970.
    EXPECT_EQ(NewDateTimeFromLegacyDateTotalSeconds(2082844800.0).SQLDateTime(), QStringLiteral("1970-01-01 00:00:00"));
    const DateTime winter(2021, 1, 15, 12, 0, 0);
    const DateTime summer(2021, 7, 15, 12, 0, 0);
    for (const DateTime& d : {winter, summer}) {
        // A legacy value counts seconds of the local reading, so it is the instant plus the zone's
        // offset plus the same base; converting it back must give the same local date.
        const double legacy = double(d.WholeSecondsFrom1970() + d.SecondsFromGMT()) + 2082844800.0;
        EXPECT_EQ(NewDateTimeFromLegacyDateTotalSeconds(legacy), d);
        EXPECT_EQ(NewDateTimeFromLegacyDate(LegacyDate{legacy}), d);
        EXPECT_TRUE(NewDateTimeFromLegacyDate(LegacyDate{legacy}).Timezone().IsCurrent());
    }
}

TEST_P(TimeStamps, CopyWithNewGMTOffsetKeepsTheReading)
{
    // 10:00 at +02:00 is 08:00 GMT; the copy reads 10:00 at GMT, an instant 7200 seconds later,
    // and keeps its 42 nanoseconds.
    const DateTime ten(2021, 8, 6, 10, 0, 0, 42, TimeZone::FromSeconds(7200));
    const DateTime copy = CopyWithNewGMTOffset(ten, 0);
    EXPECT_EQ(copy.SQLDateTime(), QStringLiteral("2021-08-06 10:00:00"));
    EXPECT_EQ(copy.SecondsFromGMT(), 0);
    EXPECT_EQ(copy.Nanosecond(), 42);
    EXPECT_EQ(copy.WholeSecondsFrom1970() - ten.WholeSecondsFrom1970(), 7200);
    EXPECT_EQ(CopyWithNewGMTOffset(ten, -3600.9).SecondsFromGMT(), -3600); // truncated toward zero
    // A date in the local zone keeps its reading too, whatever the current zone's offset is.
    const DateTime local(2021, 8, 6, 10, 0, 0);
    EXPECT_EQ(CopyWithNewGMTOffset(local, 0).SQLDateTime(), QStringLiteral("2021-08-06 10:00:00"));
}

INSTANTIATE_TEST_SUITE_P(Zones, TimeStamps, ::testing::ValuesIn(kTestTimeZones));

TEST(ExtensionDate, DaysInMonth)
{
    const struct {
        qint64 year;
        int month;
        qint64 days;
    } cases[] = {{2020, 2, 29}, {2000, 2, 29}, {2021, 2, 28}, {1900, 2, 28}, {2021, 4, 30}, {2021, 12, 31}};
    for (const auto& c : cases) {
        // Each date is built at noon on the 15th under a fixed POSIX rule for CET, so the month
        // seen does not depend on the test machine's zone.
        TimeZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
        EXPECT_EQ(DaysInMonth(DateTime(c.year, c.month, 15, 12, 0, 0)), c.days) << c.year << "-" << c.month;
    }
}

TEST(ExtensionDate, NiceDateInTheUsersLocale)
{
    const DateTime d(double(kStamp), TimeZone::FromSeconds(0));
    // The default locale is changed below and restored at the end so later tests see the original.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // With the first flag set the time has no seconds; with the second flag clear there is no time
    // at all, whatever the first flag is.
    EXPECT_EQ(NiceDateTPX(d, true, true), QStringLiteral("6. Aug. 2021 23:20"));
    EXPECT_EQ(NiceDateTPX(d, false, true), QStringLiteral("6. Aug. 2021 23:20:41"));
    EXPECT_EQ(NiceDateTPX(d, true, false), QStringLiteral("6. Aug. 2021"));
    EXPECT_EQ(NiceDateTPX(d, false, false), QStringLiteral("6. Aug. 2021"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString us = NiceDateTPX(d, true, true);
    // The US form uses a 12-hour clock and is checked only by its start and end.
    EXPECT_TRUE(us.startsWith(QStringLiteral("Aug 6, 2021 11:20"))) << us.toStdString();
    EXPECT_TRUE(us.endsWith(QStringLiteral("PM"))) << us.toStdString();
    // The date's own reading, not the user's zone.
    EXPECT_TRUE(
        NiceDateTPX(DateTime(double(kStamp), TimeZone::FromSeconds(7200)), true, false).startsWith("Aug 7, 2021"));
    QLocale::setDefault(saved);
}
