/*
 * Parses time stamps in three forms: a plain number of seconds, text without a T that begins with
 * four digits, and ISO 8601-like text split into year, month, day, hour, minute, second and zone
 * fields. The field path walks the characters once as a state machine, fills in missing date
 * parts, checks field widths and reads fractional seconds exactly. It then resolves the zone as Z,
 * a numeric offset or a zone name looked up at that moment. Failures caught here give an empty
 * optional.
 */
#include "core/ExtensionDate.h"

#include "platform/runtime/Exceptions.h"
#include "platform/values/NumberFormat.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace ExtensionDate {

namespace {

// The enumerators follow the order of the text, and SplitFields moves through them with ++state,
// so reordering them breaks parsing.
enum Field { Year, Month, Day, Hour, Minute, Second, Zone, FieldCount };

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Walks the text field by field; false when a character is out of place.
bool SplitFields(const QString& text, QString (&fields)[FieldCount])
{
    // For example, "0001-02-03T04:05:06.7+08:00" fills Year "0001", Month "02", Day "03", Hour
    // "04", Minute "05", Second "06.7" and Zone "+08:00".
    int state = Year;
    for (const QChar c : text) {
        const QChar upper = c.toUpper();
        switch (state) {
        case Year:
        case Month:
            if (c == u'-') {
                ++state;
                continue;
            }
            break;
        case Day:
            // The T is accepted in either case. Any other non-digit after the day fails below.
            if (upper == u'T') {
                ++state;
                continue;
            }
            break;
        case Hour:
        case Minute:
            if (c == u':') {
                ++state;
                continue;
            }
            break;
        case Second:
            // The sign or Z opens the zone and is stored upper-cased. A point stays in the seconds
            // field for FromFields to split off.
            if (upper == u'Z' || c == u'+' || c == u'-') {
                state = Zone;
                fields[Zone] += upper;
                continue;
            }
            if (c == u'.') {
                fields[Second] += c;
                continue;
            }
            break;
        // Every character after the zone starts is kept unchecked; ZoneOffset later decides
        // whether it can be read.
        case Zone: fields[Zone] += c; continue;
        }
        // A separator in the wrong state, such as a third "-" inside the day, lands here and
        // fails.
        if (!IsDigit(c)) return false;
        fields[state] += c;
    }
    return true;
}

// The zone's offset in force at the reading given as seconds since 1970 of
// the reading taken as GMT.
qint64 NamedZoneOffset(const QString& name, qint64 readingAsGMT)
{
    try {
        const TimeZone zone = TimeZone::FromName(name);
        // The offset is first taken at the reading itself, then again at the reading shifted back
        // by that offset. The second lookup is therefore made at about the true instant, which
        // matters near a change of offset.
        return zone.SecondsFromGMTAt(readingAsGMT - zone.SecondsFromGMTAt(readingAsGMT));
    } catch (const InvalidArgumentException&) {
        // An unknown zone name gives offset 0, so the time reads as GMT and does not fail.
        return 0;
    }
}

// The offset of the zone field in seconds; none when the field is not read.
std::optional<double> ZoneOffset(const QString& field, qint64 readingAsGMT)
{
    // An empty zone field or Z means GMT.
    if (field.isEmpty() || field.compare(u"Z", Qt::CaseInsensitive) == 0) return 0.0;
    const QChar sign = field.front();
    if (sign != u'+' && sign != u'-') return std::nullopt;
    const QString rest = field.mid(1);
    double hours = 0, minutes = 0;
    // The forms read are "+hh:mm", "+hh" and "+hhmm". For example, "-0530" gives -(5*3600 + 30*60)
    // = -19800. Digits of any other length fail.
    if (rest.contains(u':')) {
        const QStringList parts = rest.split(u':');
        if (parts.size() != 2) return std::nullopt;
        hours = Val(parts[0]);
        minutes = Val(parts[1]);
    } else if (IsNumeric(rest)) {
        if (rest.size() == 2) {
            hours = Val(rest);
        } else if (rest.size() == 4) {
            hours = Val(rest.left(2));
            minutes = Val(rest.mid(2));
        } else {
            return std::nullopt;
        }
    } else {
        // Text that is neither a colon form nor numeric is looked up as a zone name.
        return double(NamedZoneOffset(rest, readingAsGMT));
    }
    const double offset = hours * 3600 + minutes * 60;
    return sign == u'-' ? -offset : offset;
}

// The nanoseconds of a fraction's digits, read exactly (a binary double would
// turn .3 into 299,999,999).
int Nanoseconds(const QString& digits) { return digits.left(9).leftJustified(9, u'0').toInt(); }

std::optional<DateTime> FromFields(QString (&fields)[FieldCount])
{
    // Missing date parts default to 0001-01-01. Hour and minute have no default and must be two
    // digits each, while the seconds are optional.
    if (fields[Year].isEmpty()) fields[Year] = QStringLiteral("0001");
    if (fields[Month].isEmpty()) fields[Month] = QStringLiteral("01");
    if (fields[Day].isEmpty()) fields[Day] = QStringLiteral("01");
    // Years past 9999 are written with as many digits as they need; nine
    // digits already reach beyond the last year a date can hold.
    if (fields[Year].size() < 4 || fields[Year].size() > 9 || fields[Month].size() != 2 || fields[Day].size() != 2
        || fields[Hour].size() != 2 || fields[Minute].size() != 2)
        return std::nullopt;

    // Only the digits between the first point and any second point count as the fraction. For
    // example, "06.7" gives 700,000,000 ns and leaves seconds "06".
    QString seconds = fields[Second];
    int nanos = 0;
    const qsizetype point = seconds.indexOf(u'.');
    if (point >= 0) {
        const qsizetype next = seconds.indexOf(u'.', point + 1);
        nanos = Nanoseconds(seconds.mid(point + 1, next < 0 ? -1 : next - point - 1));
        seconds = seconds.left(point);
    }

    const qint64 year = static_cast<qint64>(Val(fields[Year]));
    const int month = static_cast<int>(Val(fields[Month]));
    const int day = static_cast<int>(Val(fields[Day]));
    const int hour = static_cast<int>(Val(fields[Hour]));
    const int minute = static_cast<int>(Val(fields[Minute]));
    const double secondValue = std::trunc(Val(seconds));
    // Seconds past 59 are refused, so a leap second of 60 fails.
    if (secondValue < 0 || secondValue > 59) return std::nullopt;
    const int second = static_cast<int>(secondValue);

    // The fields are first read as a GMT time. This checks the date and gives the moment at which
    // a named zone's offset is looked up.
    qint64 readingAsGMT = 0;
    try {
        readingAsGMT =
            DateTime(year, month, day, hour, minute, second, 0, TimeZone::FromSeconds(0)).WholeSecondsFrom1970();
    } catch (const InvalidArgumentException&) {
        return std::nullopt;
    }
    const std::optional<double> offset = ZoneOffset(fields[Zone], readingAsGMT);
    if (!offset) return std::nullopt;
    // Clamping before the cast keeps a huge offset from overflowing qint64, and FromSeconds then
    // throws for it.
    try {
        // An offset no zone can hold (beyond 18 hours) is no time stamp either.
        const TimeZone zone = TimeZone::FromSeconds(static_cast<qint64>(std::trunc(std::clamp(*offset, -1e9, 1e9))));
        return DateTime(year, month, day, hour, minute, second, nanos, zone);
    } catch (const InvalidArgumentException&) {
        return std::nullopt;
    }
}

} // namespace

std::optional<DateTime> ParseTimeStampTPX(const QString& text)
{
    if (text.isEmpty()) return std::nullopt;

    // A bare number is taken as seconds and turned into a DateTime in the current zone.
    if (IsNumeric(text)) {
        try {
            return DateTime(Val(text), TimeZone::Current());
        } catch (const InvalidArgumentException&) {
            return std::nullopt; // too many seconds for a date
        }
    }

    // Text without a T that begins with four digits goes whole to DateTime::FromString in the
    // current zone. Any RuntimeException from it gives no value.
    if (!text.contains(u'T', Qt::CaseInsensitive) && IsNumeric(text.left(4))) {
        try {
            return DateTime::FromString(text, TimeZone::Current());
        } catch (const RuntimeException&) {
            return std::nullopt;
        }
    }

    // The fields start empty; FromFields fills in defaults and checks them.
    QString fields[FieldCount];
    if (!SplitFields(text, fields)) return std::nullopt;
    return FromFields(fields);
}

} // namespace ExtensionDate
