#pragma once
// The framework's date and time: a calendar reading down to the nanosecond in
// a time zone (QDateTime keeps milliseconds only, and time stamps carry
// nanoseconds). The local zone follows the TZ environment at each use, so a
// change made with setenv("TZ") and tzset() takes effect at once.
#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <memory>

class QTimeZone;

class TimeZone {
public:
    // The user's present zone, with its daylight-saving rules.
    static TimeZone Current();

    // A fixed offset, seconds east of GMT. InvalidArgumentException beyond ±18 hours.
    static TimeZone FromSeconds(qint64 secondsFromGMT);

    // A zone by identifier or abbreviation known to the system's zone data
    // ("Europe/Berlin", "CET", "UTC"). InvalidArgumentException for an unknown name.
    static TimeZone FromName(const QString& name);

    // The offset from GMT at the present moment.
    qint64 SecondsFromGMT() const;
    // The offset in force at an instant (seconds since 1970, GMT).
    qint64 SecondsFromGMTAt(qint64 secondsSince1970) const;

    bool IsCurrent() const { return mKind == Kind::Local; }
    bool IsFixed() const { return mKind == Kind::Fixed; }
    // "GMT+02:00" for a fixed offset, the name for a named zone, the TZ
    // setting (or "localtime") for the user's zone.
    QString Name() const;

    bool operator==(const TimeZone& other) const;

private:
    enum class Kind { Local, Fixed, Named };
    TimeZone() = default;
    Kind mKind = Kind::Local;
    qint32 mOffset = 0;
    std::shared_ptr<const QTimeZone> mNamed;
};

class DateTime {
public:
    // The instant that many seconds after 1970-01-01 00:00:00 GMT, read in the zone.
    explicit DateTime(double secondsSince1970, const TimeZone& zone = TimeZone::Current());
    // The reading in the zone. InvalidArgumentException when the values do not
    // form a date and time (month 1-12, a day the month has, hour 0-23,
    // minute and second 0-59, nanosecond 0-999,999,999, year 1 or later).
    DateTime(qint64 year, int month, int day, int hour = 0, int minute = 0, int second = 0, int nanosecond = 0,
             const TimeZone& zone = TimeZone::Current());

    // The wall clock's present reading in the user's zone (see WallClock).
    static DateTime Now();
    static DateTime FromInstant(qint64 secondsSince1970, int nanosecond, const TimeZone& zone);
    // The date-from-text conversion with no locale: the SQL forms "YYYY-MM-DD",
    // "YYYY-MM-DD hh:mm" and "YYYY-MM-DD hh:mm:ss" (with an optional fraction of
    // a second), read in the zone. InvalidArgumentException for any other text.
    static DateTime FromString(const QString& text, const TimeZone& zone = TimeZone::Current());
    // Milliseconds and zone of a QDateTime (local time becomes the user's zone).
    static DateTime FromQDateTime(const QDateTime& value);
    QDateTime ToQDateTime() const;

    qint64 Year() const { return mYear; }
    int Month() const { return mMonth; }
    int Day() const { return mDay; }
    int Hour() const { return mHour; }
    int Minute() const { return mMinute; }
    int Second() const { return mSecond; }
    int Nanosecond() const { return mNanosecond; }
    // 1 for Sunday to 7 for Saturday.
    int DayOfWeek() const;
    int DayOfYear() const;

    TimeZone Timezone() const { return mZone; }
    // The zone's offset in force at this instant (so a summer date of a zone
    // with daylight saving answers its summer offset).
    qint64 SecondsFromGMT() const { return mOffset; }

    double SecondsFrom1970() const;
    qint64 WholeSecondsFrom1970() const { return mInstant; }

    // Calendar arithmetic on the reading (the clock time stays, the instant
    // follows the zone's rules on the new day).
    DateTime AddDays(qint64 days) const;
    DateTime AddSeconds(qint64 seconds) const;

    // "YYYY-MM-DD" and "YYYY-MM-DD hh:mm:ss" of the reading.
    QString SQLDate() const;
    QString SQLDateTime() const;

    // Comparison is by instant, whatever the zones.
    bool operator==(const DateTime& other) const;
    bool operator!=(const DateTime& other) const { return !(*this == other); }
    bool operator<(const DateTime& other) const;

    static bool IsLeapYear(qint64 year);
    static int DaysInMonth(qint64 year, int month);

private:
    DateTime() = default;
    void Fill(qint64 instant, int nanosecond, const TimeZone& zone);

    qint64 mInstant = 0; // whole seconds since 1970 GMT
    int mNanosecond = 0;
    TimeZone mZone = TimeZone::Current();
    qint64 mOffset = 0;
    qint64 mYear = 1970;
    int mMonth = 1, mDay = 1, mHour = 0, mMinute = 0, mSecond = 0;
};

// The wall clock that DateTime::Now reads; tests install one that stands still.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual DateTime Now() = 0;
};

// Installs a clock (not owned); nullptr restores the system's. Answers the previous one.
WallClock* SetWallClock(WallClock* clock);

// Seconds between the legacy epoch (1904) and 1970.
inline constexpr double kLegacyEpochOffsetSeconds = 2082844800.0;

// The legacy date of the framework: seconds since 1904-01-01 00:00:00 in
// local time. Only its total seconds are ever read.
struct LegacyDate {
    double TotalSeconds = 0;

    // The instant whose reading in the user's zone these seconds are, with
    // the zone's offset in force at that date (daylight saving included).
    DateTime ToDateTime() const;
    // The reading of a DateTime in its own zone, counted from 1904.
    static LegacyDate FromDateTime(const DateTime& value);
};
