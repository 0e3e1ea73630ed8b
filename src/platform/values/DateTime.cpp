/*
 * Turns instants, kept as whole seconds since 1970 GMT plus nanoseconds, into calendar readings in
 * a zone and back. A TimeZone is one of three kinds: local (asked of the C library through TZ at
 * each call), a fixed offset, or a named zone held as a shared QTimeZone. Every offset lookup goes
 * through SecondsFromGMTAt. Every DateTime ends in Fill, which takes an instant and a zone and
 * derives the offset and the year-to-second fields by day-count arithmetic on the proleptic
 * Gregorian calendar; builders that start from a reading first solve for the instant with two
 * offset lookups. Now reads a replaceable wall clock, and LegacyDate converts 1904-based local
 * readings through the same steps.
 */
#include "platform/values/DateTime.h"

#include "platform/runtime/Exceptions.h"
#include "platform/runtime/ReplaceableService.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>
#include <ctime>
#include <limits>

namespace {

constexpr qint64 kSecondsPerDay = 86400;
// That is 64,800 seconds; FromSeconds rejects anything farther from zero, so a fixed offset always
// fits the qint32 field.
constexpr qint64 kMaxOffset = 18 * 3600;
// Years 1 to 9,999,999 are kept; the zone rules of the C library are
// reliable well beyond that, the time stamps' widths are not.
constexpr qint64 kMinYear = 1;
constexpr qint64 kMaxYear = 9999999;

// Reads the real-time clock, whose tv_nsec lies in 0 to 999,999,999, so FromInstant's nanosecond
// check always passes.
class SystemWallClock final : public WallClock {
public:
    DateTime Now() override
    {
        struct timespec now {};
        clock_gettime(CLOCK_REALTIME, &now);
        return DateTime::FromInstant(now.tv_sec, static_cast<int>(now.tv_nsec), TimeZone::Current());
    }
};

// A function-local static is built on its first call rather than along with the other globals, so
// the system clock exists whenever the service first asks for it.
WallClock& RealWallClock()
{
    static SystemWallClock clock;
    return clock;
}

// DateTime::Now reads this service's current clock and SetWallClock swaps it; RealWallClock
// supplies the system clock that SetWallClock(nullptr) brings back.
ReplaceableService<WallClock> gWallClock(RealWallClock);

// Days since 1970-01-01 of a proleptic Gregorian date.
qint64 DaysFromCivil(qint64 y, int m, int d)
{
    // Years are counted from March, so February and its leap day end the year and the day-of-year
    // formula needs no leap test; January and February count as the year before.
    y -= m <= 2;
    // Floor division for negative years, so that each era of 146,097 days (400 x 365 + 97 leap
    // days) starts on a multiple of 400.
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Worked: 1970-01-01 gives y 1969, era 4, yoe 369, doy 306 and doe 135,080, and 4 x 146,097 +
    // 135,080 = 719,468, so the subtraction makes that date day 0.
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil: it shifts day 0 back to the March-based era count, splits off
// whole eras, then the year within the era (the divisions take out the leap days counted so far),
// then the March-based month and day; January and February move the year up by one.
void CivilFromDays(qint64 z, qint64& y, int& m, int& d)
{
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

// Rounds toward negative infinity where C++ division truncates: FloorDiv(-1, 1000) is -1, not 0,
// so a time before 1970 lands on the earlier second or day.
qint64 FloorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

qint64 LocalOffsetAt(qint64 instant)
{
    // localtime_r does not look at TZ again by itself; tzset() does, and is
    // cheap when nothing changed.
    tzset();
    const time_t t = static_cast<time_t>(instant);
    struct tm parts {};
    // A failed conversion answers offset 0, so the reading falls back to GMT; tm_gmtoff counts
    // seconds east of GMT, the same sign FromSeconds uses.
    if (!localtime_r(&t, &parts)) return 0;
    return parts.tm_gmtoff;
}

qint64 NamedOffsetAt(const QTimeZone& zone, qint64 instant)
{
    // The instant is handed to Qt in UTC, so the answer is the offset in force at that moment,
    // daylight saving included.
    return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(instant, QTimeZone::utc()));
}

QString TwoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

QString YearText(qint64 year) { return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0')); }

} // namespace

// ---------------------------------------------------------------- TimeZone

TimeZone TimeZone::Current() { return TimeZone(); }

TimeZone TimeZone::FromSeconds(qint64 secondsFromGMT)
{
    if (secondsFromGMT > kMaxOffset || secondsFromGMT < -kMaxOffset)
        throw InvalidArgumentException(QStringLiteral("A time zone offset must lie within 18 hours of GMT."));
    TimeZone zone;
    zone.mKind = Kind::Fixed;
    zone.mOffset = static_cast<qint32>(secondsFromGMT);
    return zone;
}

TimeZone TimeZone::FromName(const QString& name)
{
    // Surrounding spaces are dropped before the check and the lookup, so " UTC " finds UTC and
    // Name later answers the trimmed id.
    const QByteArray id = name.trimmed().toLatin1();
    // Zone names become paths into the zone data: letters, digits, "/", "_",
    // "-" and "+" only, so that a text cannot point elsewhere.
    static const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9_+-]+(/[A-Za-z0-9_+-]+)*$"));
    if (!shape.match(QString::fromLatin1(id)).hasMatch())
        throw InvalidArgumentException(QStringLiteral("Unknown time zone: ") + name);
    // Constructing asks the zone data directly; the list of available ids
    // leaves out the old abbreviations ("CET", "EST") that the data still has.
    auto named = std::make_shared<QTimeZone>(id);
    // The shape check only keeps the text a plain path; whether the zone exists is known only once
    // QTimeZone has read the zone data.
    if (!named->isValid()) throw InvalidArgumentException(QStringLiteral("Unknown time zone: ") + name);
    TimeZone zone;
    zone.mKind = Kind::Named;
    zone.mNamed = std::move(named);
    return zone;
}

qint64 TimeZone::SecondsFromGMT() const { return SecondsFromGMTAt(static_cast<qint64>(std::time(nullptr))); }

qint64 TimeZone::SecondsFromGMTAt(qint64 secondsSince1970) const
{
    // A fixed zone answers its offset at every instant; named and local zones look up the rules
    // for the given instant, so one zone can answer different offsets in summer and winter.
    switch (mKind) {
    case Kind::Fixed: return mOffset;
    case Kind::Named: return NamedOffsetAt(*mNamed, secondsSince1970);
    case Kind::Local: break;
    }
    return LocalOffsetAt(secondsSince1970);
}

QString TimeZone::Name() const
{
    switch (mKind) {
    case Kind::Fixed: {
        // Worked: offset -19,800 gives magnitude 19,800, hours 5 and minutes 330 % 60 = 30, so
        // "GMT-05:30"; offset 0 gives "GMT+00:00".
        const qint64 magnitude = mOffset < 0 ? -qint64(mOffset) : mOffset;
        return QStringLiteral("GMT%1%2:%3")
            .arg(QChar(mOffset < 0 ? u'-' : u'+'))
            .arg(TwoDigits(static_cast<int>(magnitude / 3600)))
            .arg(TwoDigits(static_cast<int>(magnitude / 60 % 60)));
    }
    case Kind::Named: return QString::fromLatin1(mNamed->id());
    case Kind::Local: break;
    }
    // The local zone's name is read from TZ at each call, so it follows a setenv change just as
    // the offsets do.
    const QByteArray tz = qgetenv("TZ");
    return tz.isEmpty() ? QStringLiteral("localtime") : QString::fromLocal8Bit(tz);
}

bool TimeZone::operator==(const TimeZone& other) const
{
    // Zones of different kinds never compare equal, even when a fixed offset matches a named
    // zone's; named zones are equal by id, and any two local zones are equal.
    if (mKind != other.mKind) return false;
    switch (mKind) {
    case Kind::Fixed: return mOffset == other.mOffset;
    case Kind::Named: return mNamed->id() == other.mNamed->id();
    case Kind::Local: return true;
    }
    return false;
}

// ---------------------------------------------------------------- DateTime

DateTime::DateTime(double secondsSince1970, const TimeZone& zone)
{
    if (!std::isfinite(secondsSince1970))
        throw InvalidArgumentException(QStringLiteral("The number of seconds is not a finite number."));
    // floor keeps the fraction nonnegative before 1970: -1.25 gives whole -2 and 0.75 s, that is
    // 750,000,000 ns.
    const double whole = std::floor(secondsSince1970);
    constexpr double limit = 4.0e14; // about 12.6 million years either way
    if (whole > limit || whole < -limit)
        throw InvalidArgumentException(QStringLiteral("The number of seconds is out of the range of dates."));
    qint64 instant = static_cast<qint64>(whole);
    int nanos = static_cast<int>(std::llround((secondsSince1970 - whole) * 1e9));
    // Rounding a fraction just under one second can give 1,000,000,000 ns; that becomes the next
    // whole second so the nanosecond stays below one second.
    if (nanos >= 1000000000) {
        nanos -= 1000000000;
        ++instant;
    }
    // Fill still throws when the instant falls outside years 1 to 9,999,999.
    Fill(instant, nanos, zone);
}

DateTime::DateTime(qint64 year, int month, int day, int hour, int minute, int second, int nanosecond,
                   const TimeZone& zone)
{
    // DaysInMonth checks the day against the month's true length, so February 29 passes only in
    // leap years.
    if (year < kMinYear || year > kMaxYear || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)
        || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || nanosecond < 0
        || nanosecond > 999999999)
        throw InvalidArgumentException(QStringLiteral("The values do not form a valid date and time."));
    // The reading counted as if it were GMT; subtracting the zone's offset turns it into an
    // instant.
    const qint64 wall = DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
    // Two steps find the instant whose offset matches the reading; in a gap
    // of a daylight-saving change the reading moves on by the gap.
    qint64 offset = zone.SecondsFromGMTAt(wall);
    qint64 instant = wall - offset;
    const qint64 second_offset = zone.SecondsFromGMTAt(instant);
    // Worked: in a zone going from +3,600 to +7,200 at 01:00 GMT, a reading of 02:30 that day
    // finds offset 7,200 at 02:30 GMT, giving 00:30 GMT, whose offset is 3,600; the instant
    // becomes 01:30 GMT, which reads 03:30.
    if (second_offset != offset) instant = wall - second_offset;
    Fill(instant, nanosecond, zone);
}

DateTime DateTime::Now() { return gWallClock.Current().Now(); }

WallClock* SetWallClock(WallClock* clock) { return gWallClock.Replace(clock); }

// Unlike the double constructor, the instant is used as given; only the nanoseconds are checked
// here, and the year range in Fill.
DateTime DateTime::FromInstant(qint64 secondsSince1970, int nanosecond, const TimeZone& zone)
{
    if (nanosecond < 0 || nanosecond > 999999999)
        throw InvalidArgumentException(QStringLiteral("The nanoseconds must lie between 0 and 999,999,999."));
    DateTime result;
    result.Fill(secondsSince1970, nanosecond, zone);
    return result;
}

DateTime DateTime::FromString(const QString& text, const TimeZone& zone)
{
    // The year takes 4 to 7 digits, up to 9,999,999; the time groups are optional only as whole
    // groups, so a date followed by an hour alone does not match.
    static const QRegularExpression sql(
        QStringLiteral(R"(^(\d{4,7})-(\d{2})-(\d{2})(?: (\d{2}):(\d{2})(?::(\d{2})(?:\.(\d{1,9}))?)?)?$)"));
    const QRegularExpressionMatch m = sql.match(text);
    if (!m.hasMatch()) throw InvalidArgumentException(QStringLiteral("The text is not a date: ") + text);
    QString fraction = m.captured(7);
    // The fraction is padded on the right to nine digits: ".5" gives 500,000,000 ns and ".000001"
    // gives 1,000 ns.
    const int nanos = fraction.isEmpty() ? 0 : fraction.leftJustified(9, u'0').toInt();
    // Groups left out capture empty text, which toInt reads as 0, so a date alone is midnight;
    // values such as month 13 or year 0000 are rejected by the constructor.
    return DateTime(m.captured(1).toLongLong(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                    m.captured(5).toInt(), m.captured(6).toInt(), nanos, zone);
}

DateTime DateTime::FromQDateTime(const QDateTime& value)
{
    if (!value.isValid()) throw InvalidArgumentException(QStringLiteral("The date is not valid."));
    const qint64 ms = value.toMSecsSinceEpoch();
    // Floor division keeps the millisecond part nonnegative before 1970: -1 ms gives second -1 and
    // 999,000,000 ns.
    const qint64 seconds = FloorDiv(ms, 1000);
    const int nanos = static_cast<int>((ms - seconds * 1000) * 1000000);
    switch (value.timeSpec()) {
    case Qt::UTC: return FromInstant(seconds, nanos, TimeZone::FromSeconds(0));
    case Qt::OffsetFromUTC: return FromInstant(seconds, nanos, TimeZone::FromSeconds(value.offsetFromUtc()));
    // A zone whose id fails FromName's checks is kept as the fixed offset the QDateTime has at its
    // own moment, so the instant is kept but the zone's later daylight-saving changes are not.
    case Qt::TimeZone: {
        try {
            return FromInstant(seconds, nanos, TimeZone::FromName(QString::fromLatin1(value.timeZone().id())));
        } catch (const InvalidArgumentException&) {
            return FromInstant(seconds, nanos, TimeZone::FromSeconds(value.offsetFromUtc()));
        }
    }
    case Qt::LocalTime: break;
    }
    return FromInstant(seconds, nanos, TimeZone::Current());
}

QDateTime DateTime::ToQDateTime() const
{
    // Nanoseconds below a millisecond are dropped, since QDateTime keeps milliseconds only.
    const qint64 ms = mInstant * 1000 + mNanosecond / 1000000;
    if (mZone.IsCurrent()) return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
    // Named and fixed zones both leave as a fixed offset, the one in force at this instant.
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, static_cast<int>(mOffset));
}

// Sets every field from the instant: the offset in force at it is added to get the reading, which
// is then split into whole days and seconds of the day.
void DateTime::Fill(qint64 instant, int nanosecond, const TimeZone& zone)
{
    mInstant = instant;
    mNanosecond = nanosecond;
    mZone = zone;
    mOffset = zone.SecondsFromGMTAt(instant);
    const qint64 wall = instant + mOffset;
    // Worked: instant -1 at offset 0 gives days -1 and rest 86,399, the day before 1970-01-01 at
    // 23:59:59.
    const qint64 days = FloorDiv(wall, kSecondsPerDay);
    const qint64 rest = wall - days * kSecondsPerDay;
    CivilFromDays(days, mYear, mMonth, mDay);
    // Every builder ends here, so this is the one shared check of the year range.
    if (mYear < kMinYear || mYear > kMaxYear)
        throw InvalidArgumentException(QStringLiteral("The date lies outside the range of dates."));
    mHour = static_cast<int>(rest / 3600);
    mMinute = static_cast<int>(rest / 60 % 60);
    mSecond = static_cast<int>(rest % 60);
}

int DateTime::DayOfWeek() const
{
    const qint64 days = DaysFromCivil(mYear, mMonth, mDay);
    // 1970-01-01 was a Thursday (5 when Sunday is 1).
    return static_cast<int>(((days + 4) % 7 + 7) % 7) + 1;
}

int DateTime::DayOfYear() const
{
    // Day 1 is January 1 of the reading's own year; leap years reach 366.
    return static_cast<int>(DaysFromCivil(mYear, mMonth, mDay) - DaysFromCivil(mYear, 1, 1)) + 1;
}

double DateTime::SecondsFrom1970() const { return static_cast<double>(mInstant) + mNanosecond / 1e9; }

DateTime DateTime::AddDays(qint64 days) const
{
    qint64 y;
    int m, d;
    // The date moves in the calendar and the clock time is rebuilt through the constructor, so
    // across a daylight-saving change the instant moves by a day plus or minus the change, and a
    // clock time in a gap moves on.
    CivilFromDays(DaysFromCivil(mYear, mMonth, mDay) + days, y, m, d);
    return DateTime(y, m, d, mHour, mMinute, mSecond, mNanosecond, mZone);
}

// Moves the instant, so the clock time shifts across a daylight-saving change; the reading is
// recomputed in the same zone.
DateTime DateTime::AddSeconds(qint64 seconds) const { return FromInstant(mInstant + seconds, mNanosecond, mZone); }

// YearText pads only to four digits, so year 12,345 prints as "12345".
QString DateTime::SQLDate() const { return YearText(mYear) + u'-' + TwoDigits(mMonth) + u'-' + TwoDigits(mDay); }

QString DateTime::SQLDateTime() const
{
    return SQLDate() + u' ' + TwoDigits(mHour) + u':' + TwoDigits(mMinute) + u':' + TwoDigits(mSecond);
}

bool DateTime::operator==(const DateTime& other) const
{
    return mInstant == other.mInstant && mNanosecond == other.mNanosecond;
}

bool DateTime::operator<(const DateTime& other) const
{
    return mInstant < other.mInstant || (mInstant == other.mInstant && mNanosecond < other.mNanosecond);
}

bool DateTime::IsLeapYear(qint64 year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(qint64 year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // An out-of-range month answers 0, which no day can satisfy.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// ---------------------------------------------------------------- LegacyDate

DateTime LegacyDate::ToDateTime() const
{
    // Subtracting the epoch gap turns the 1904 count into a local reading counted from 1970:
    // TotalSeconds equal to kLegacyEpochOffsetSeconds reads 1970-01-01 00:00:00 local.
    const double reading = TotalSeconds - kLegacyEpochOffsetSeconds;
    if (!std::isfinite(reading)) throw InvalidArgumentException(QStringLiteral("The legacy date is not a number."));
    const TimeZone local = TimeZone::Current();
    const double whole = std::floor(reading);
    constexpr double limit = 4.0e14;
    if (whole > limit || whole < -limit)
        throw InvalidArgumentException(QStringLiteral("The legacy date is out of the range of dates."));
    const qint64 wall = static_cast<qint64>(whole);
    // As in the reading constructor, the offset at the reading taken as GMT gives a first guess,
    // and the offset at that guessed instant is the one used.
    qint64 offset = local.SecondsFromGMTAt(wall);
    const qint64 corrected = local.SecondsFromGMTAt(wall - offset);
    if (corrected != offset) offset = corrected;
    int nanos = static_cast<int>(std::llround((reading - whole) * 1e9));
    qint64 instant = wall - offset;
    if (nanos >= 1000000000) {
        nanos -= 1000000000;
        ++instant;
    }
    return DateTime::FromInstant(instant, nanos, local);
}

LegacyDate LegacyDate::FromDateTime(const DateTime& value)
{
    // The inverse of ToDateTime: the instant plus the offset in force gives the reading, and the
    // 1904 gap is added back.
    return LegacyDate{value.SecondsFrom1970() + double(value.SecondsFromGMT()) + kLegacyEpochOffsetSeconds};
}
