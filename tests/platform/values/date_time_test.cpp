/*
 * Checks DateTime and TimeZone: fixed-offset readings, round trips through the instant, legacy
 * date conversion, validation of readings, Gregorian month lengths, summer-time offsets, parsing
 * of SQL forms, fractional and negative seconds, and conversion to and from QDateTime. The
 * parameterised suite runs once under each zone in kTestTimeZones, so its results must not depend
 * on the local zone. TimeZoneScope sets a given zone for the span of one test only.
 */
#include "platform/values/DateTime.h"

#include "platform/runtime/Exceptions.h"
#include "support/QtPrinting.h"
#include "support/TimeZoneScope.h"

#include <gtest/gtest.h>

namespace {
constexpr qint64 kStamp = 1628292041; // 2021-08-06 23:20:41 GMT
}

// An empty subclass, so the parameterised tests below have a suite name of their own over
// InEveryTimeZone's parameter.
class DateTimeInEveryZone : public InEveryTimeZone {};

TEST_P(DateTimeInEveryZone, FieldsOfAFixedZoneDoNotDependOnTheLocalZone)
{
    const struct {
        qint64 offset;
        QString reading;
    } cases[] = {
        {0, "2021-08-06 23:20:41"},
        {7200, "2021-08-07 01:20:41"},
        {-16200, "2021-08-06 18:50:41"},
        {20700, "2021-08-07 05:05:41"},
    };
    // The offsets include a negative one and ones that are not whole hours: -16200 is minus 4:30,
    // so 23:20:41 reads 18:50:41, and 20700 is plus 5:45, which crosses into the next day at
    // 05:05:41.
    for (const auto& c : cases) {
        const DateTime d(double(kStamp), TimeZone::FromSeconds(c.offset));
        EXPECT_EQ(d.SQLDateTime(), c.reading);
        EXPECT_EQ(d.SecondsFromGMT(), c.offset);
        EXPECT_EQ(d.WholeSecondsFrom1970(), kStamp);
        // Rebuilding from the shown fields in the same zone must give back the instant, so
        // splitting into fields and joining them agree.
        const DateTime back(d.Year(), d.Month(), d.Day(), d.Hour(), d.Minute(), d.Second(), 0,
                            TimeZone::FromSeconds(c.offset));
        EXPECT_EQ(back.WholeSecondsFrom1970(), kStamp);
    }
}

TEST_P(DateTimeInEveryZone, LocalReadingRoundTripsThroughTheInstant)
{
    const struct {
        int y, mo, d, h, mi, s;
    } readings[] = {{2021, 8, 6, 23, 20, 41}, {2021, 1, 15, 12, 0, 0}, {1999, 12, 31, 23, 59, 59},
                    {1970, 1, 1, 0, 0, 0},    {2000, 2, 29, 6, 30, 0}, {1850, 6, 1, 12, 0, 0}};
    // The readings include the epoch, a leap day and a date before 1900. Each is built in the
    // local zone and read back from its instant in the current zone.
    for (const auto& r : readings) {
        const DateTime local(r.y, r.mo, r.d, r.h, r.mi, r.s, 123456789);
        const DateTime again(local.SecondsFrom1970(), TimeZone::Current());
        EXPECT_EQ(again.Year(), r.y);
        EXPECT_EQ(again.Month(), r.mo);
        EXPECT_EQ(again.Day(), r.d);
        EXPECT_EQ(again.Hour(), r.h);
        EXPECT_EQ(again.Minute(), r.mi);
        EXPECT_EQ(again.Second(), r.s);
        EXPECT_EQ(local.Nanosecond(), 123456789);
        // Local seconds plus the offset equal the same reading taken at GMT. For example, at +3600
        // local noon is 11:00 GMT, and adding 3600 gives noon's GMT count.
        EXPECT_EQ(local.WholeSecondsFrom1970() + local.SecondsFromGMT(),
                  DateTime(r.y, r.mo, r.d, r.h, r.mi, r.s, 0, TimeZone::FromSeconds(0)).WholeSecondsFrom1970());
    }
}

TEST_P(DateTimeInEveryZone, LegacyDateKeepsTheLocalReading)
{
    // 2,082,844,800 legacy seconds are 1970-01-01 00:00:00 local time.
    const DateTime epoch = LegacyDate{2082844800.0}.ToDateTime();
    EXPECT_EQ(epoch.SQLDateTime(), QStringLiteral("1970-01-01 00:00:00"));
    // The legacy date yields a DateTime bound to the current zone rather than to a fixed offset.
    EXPECT_TRUE(epoch.Timezone().IsCurrent());
    // Winter and summer dates keep their reading whatever offset is in force now.
    for (const DateTime& reading : {DateTime(2021, 1, 15, 12, 0, 0), DateTime(2021, 7, 15, 12, 0, 0, 500000000)}) {
        // Round trips in January and July, one with half a second, check that the conversion uses
        // the offset in force at each date rather than today's, and that it keeps the fraction.
        const LegacyDate legacy = LegacyDate::FromDateTime(reading);
        const DateTime back = legacy.ToDateTime();
        EXPECT_EQ(back.SQLDateTime(), reading.SQLDateTime());
        EXPECT_EQ(back.Nanosecond(), reading.Nanosecond());
        EXPECT_EQ(back, reading);
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, DateTimeInEveryZone, ::testing::ValuesIn(kTestTimeZones));

TEST(DateTime, InvalidReadingsAreRejected)
{
    const struct {
        qint64 y;
        int mo, d, h, mi, s, ns;
    } cases[] = {
        {2021, 2, 29, 0, 0, 0, 0}, {2021, 13, 1, 0, 0, 0, 0},         {2021, 0, 1, 0, 0, 0, 0},
        {2021, 4, 31, 0, 0, 0, 0}, {2021, 8, 6, 24, 0, 0, 0},         {2021, 8, 6, 0, 60, 0, 0},
        {2021, 8, 6, 0, 0, 60, 0}, {2021, 8, 0, 0, 0, 0, 0},          {0, 1, 1, 0, 0, 0, 0},
        {2021, 8, 6, 0, 0, 0, -1}, {2021, 8, 6, 0, 0, 0, 1000000000},
    };
    // Each case breaks one field: February 29 in a common year, month 13 or 0, April 31, hour 24,
    // minute or second 60, day 0, year 0, and nanoseconds outside 0 to 999999999.
    for (const auto& c : cases)
        EXPECT_THROW(DateTime(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ns, TimeZone::FromSeconds(0)), InvalidArgumentException)
            << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s;
    // These limits must pass: a leap day, a three-digit year and a five-digit year.
    EXPECT_NO_THROW(DateTime(2020, 2, 29, 0, 0, 0, 0, TimeZone::FromSeconds(0)));
    EXPECT_NO_THROW(DateTime(999, 12, 31, 0, 0, 0, 0, TimeZone::FromSeconds(0)));
    EXPECT_NO_THROW(DateTime(12345, 1, 1, 0, 0, 0, 0, TimeZone::FromSeconds(0)));
}

TEST(DateTime, DaysInMonthFollowsTheGregorianRules)
{
    const struct {
        qint64 year;
        int month, days;
    } cases[] = {{2020, 2, 29}, {2000, 2, 29},  {2021, 2, 28}, {1900, 2, 28},
                 {2021, 4, 30}, {2021, 12, 31}, {2021, 1, 31}};
    // 1900 is divisible by 100 but not by 400, so its February has 28 days; 2000 is divisible by
    // 400 and has 29.
    for (const auto& c : cases) EXPECT_EQ(DateTime::DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

TEST(DateTime, SummerTimeOffsetIsTheOneInForceAtTheDate)
{
    // POSIX TZ rule: CET at one hour east, with CEST from the last Sunday of March until 03:00 on
    // the last Sunday of October.
    TimeZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(DateTime(2021, 1, 15, 12, 0, 0).SecondsFromGMT(), 3600);
    EXPECT_EQ(DateTime(2021, 7, 15, 12, 0, 0).SecondsFromGMT(), 7200);
    // 02:30 on the day summer time starts does not exist; the clock moves on.
    EXPECT_EQ(DateTime(2021, 3, 28, 2, 30, 0).SQLDateTime(), QStringLiteral("2021-03-28 03:30:00"));
    // Adding days keeps the clock time across the change.
    const DateTime before(2021, 3, 27, 12, 0, 0);
    const DateTime after = before.AddDays(1);
    EXPECT_EQ(after.SQLDateTime(), QStringLiteral("2021-03-28 12:00:00"));
    // The day across the change is 23 hours long, so AddDays counts calendar days rather than
    // 86400-second steps.
    EXPECT_EQ(after.WholeSecondsFrom1970() - before.WholeSecondsFrom1970(), 23 * 3600);
}

TEST(DateTime, FromStringReadsTheSqlForms)
{
    const TimeZone gmt = TimeZone::FromSeconds(0);
    EXPECT_EQ(DateTime::FromString(QStringLiteral("2021-08-06"), gmt).SQLDateTime(),
              QStringLiteral("2021-08-06 00:00:00"));
    EXPECT_EQ(DateTime::FromString(QStringLiteral("2021-08-06 23:20:41"), gmt).WholeSecondsFrom1970(), kStamp);
    EXPECT_EQ(DateTime::FromString(QStringLiteral("2021-08-06 23:20"), gmt).SQLDateTime(),
              QStringLiteral("2021-08-06 23:20:00"));
    EXPECT_EQ(DateTime::FromString(QStringLiteral("2021-08-06 23:20:41.25"), gmt).Nanosecond(), 250000000);
    // Rejected forms: missing parts, single-digit fields, a T separator, other layouts, impossible
    // dates and times, a trailing space and slashes.
    for (const char* bad : {"", "2021", "2021-8-6", "2021-08-06T23:20:41", "Aug 6, 2021", "2021-02-30",
                            "2021-08-06 25:00:00", "2021-08-06 23:20:41 ", "2021/08/06"})
        EXPECT_THROW(DateTime::FromString(QString::fromLatin1(bad), gmt), InvalidArgumentException) << bad;
}

TEST(DateTime, SecondsSince1970KeepNanosecondsAndNegativeValues)
{
    const TimeZone gmt = TimeZone::FromSeconds(0);
    const DateTime d(1.5, gmt);
    EXPECT_EQ(d.WholeSecondsFrom1970(), 1);
    // Seconds given as a double are split into whole seconds and nanoseconds.
    EXPECT_EQ(d.Nanosecond(), 500000000);
    const DateTime before(-0.25, gmt);
    // -0.25 is floored to whole second -1 plus 750000000 ns, so the reading is the second before
    // the epoch.
    EXPECT_EQ(before.SQLDateTime(), QStringLiteral("1969-12-31 23:59:59"));
    EXPECT_EQ(before.Nanosecond(), 750000000);
    // 1e300 seconds is outside the range DateTime accepts.
    EXPECT_THROW(DateTime(1e300, gmt), InvalidArgumentException);
    // For Friday to be 6, DayOfWeek must count Sunday as 1. August 6 is day 218 of 2021: 212 days
    // through July plus 6.
    EXPECT_EQ(DateTime(kStamp, gmt).DayOfWeek(), 6); // a Friday
    EXPECT_EQ(DateTime(kStamp, gmt).DayOfYear(), 218);
}

TEST(TimeZone, FixedNamedAndLocal)
{
    // Fixed offsets are limited to 18 hours either side, and the limit itself is accepted.
    EXPECT_EQ(TimeZone::FromSeconds(-16200).SecondsFromGMT(), -16200);
    EXPECT_EQ(TimeZone::FromSeconds(20700).Name(), QStringLiteral("GMT+05:45"));
    EXPECT_THROW(TimeZone::FromSeconds(18 * 3600 + 1), InvalidArgumentException);
    EXPECT_NO_THROW(TimeZone::FromSeconds(-18 * 3600));

    // A named zone gives the offset in force at each instant: 3600 in January and 7200 at kStamp
    // in August.
    const TimeZone cet = TimeZone::FromName(QStringLiteral("CET"));
    EXPECT_EQ(cet.SecondsFromGMTAt(DateTime(2021, 1, 15, 12, 0, 0, 0, TimeZone::FromSeconds(0)).WholeSecondsFrom1970()),
              3600);
    EXPECT_EQ(cet.SecondsFromGMTAt(kStamp), 7200);
    EXPECT_EQ(TimeZone::FromName(QStringLiteral("UTC")).SecondsFromGMTAt(kStamp), 0);
    // Names that are unknown, empty or a path leading outside are all rejected.
    EXPECT_THROW(TimeZone::FromName(QStringLiteral("Nowhere/Special")), InvalidArgumentException);
    EXPECT_THROW(TimeZone::FromName(QString()), InvalidArgumentException);
    EXPECT_THROW(TimeZone::FromName(QStringLiteral("../../etc/passwd")), InvalidArgumentException);

    // A POSIX TZ with a quoted name and no rule, whose sign is inverted: 5:30 east, which is 19800
    // seconds.
    TimeZoneScope zone("<+0530>-5:30");
    EXPECT_EQ(TimeZone::Current().SecondsFromGMT(), 19800);
}

TEST(DateTime, QDateTimeConversionKeepsInstantAndOffset)
{
    const DateTime d(double(kStamp) + 0.25, TimeZone::FromSeconds(7200));
    const QDateTime q = d.ToQDateTime();
    // The milliseconds carry the quarter second: kStamp * 1000 + 250.
    EXPECT_EQ(q.toMSecsSinceEpoch(), kStamp * 1000 + 250);
    EXPECT_EQ(q.offsetFromUtc(), 7200);
    const DateTime back = DateTime::FromQDateTime(q);
    EXPECT_EQ(back, d);
    EXPECT_EQ(back.SecondsFromGMT(), 7200);
    // Ordering goes by instant, not by reading: 1.0 s comes before 1.5 s even though the second
    // reads an hour later.
    EXPECT_LT(DateTime(1.0, TimeZone::FromSeconds(0)), DateTime(1.5, TimeZone::FromSeconds(3600)));
}
