/*
 * Date helpers that build ISO 8601 stamps from a DateTime's fields, format dates for the user's
 * locale, give month lengths, replace a date's zone and convert legacy date values. NiceDateTPX
 * builds its medium formats by editing the locale's long date and time patterns with regular
 * expressions.
 */
#include "core/ExtensionDate.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include "platform/runtime/Exceptions.h"

#include <algorithm>
#include <cmath>

namespace ExtensionDate {

namespace {

QString Pad(qint64 value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }

// The locale's medium date: its long form without the weekday and with the
// abbreviated month name ("Aug 6, 2021", "6. Aug. 2021").
QString MediumDateFormat(const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::LongFormat);
    // Removes the weekday, then any comma or period and blanks after it. For example, "dddd, MMMM
    // d, yyyy" becomes "MMMM d, yyyy", then "MMM d, yyyy", which formats as "Aug 6, 2021".
    static const QRegularExpression weekday(QStringLiteral("d{4}[,.]?\\s*"));
    format.remove(weekday);
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return format.trimmed();
}

// The locale's medium time: its long form (with seconds) without the zone.
QString MediumTimeFormat(const QLocale& locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    // Removes the zone field with its leading blanks and any brackets. For example, "h:mm:ss AP t"
    // becomes "h:mm:ss AP".
    static const QRegularExpression zone(QStringLiteral("\\s*\\(?t+\\)?"));
    format.remove(zone);
    return format.trimmed();
}

} // namespace

QString ISO8601TimeStampTPX(const DateTime& date)
{
    QString stamp = Pad(date.Year(), 4) + u'-' + Pad(date.Month(), 2) + u'-' + Pad(date.Day(), 2) + u'T'
                    + Pad(date.Hour(), 2) + u':' + Pad(date.Minute(), 2) + u':' + Pad(date.Second(), 2);
    const qint64 offset = date.SecondsFromGMT();
    if (offset == 0) return stamp + u'Z';
    stamp += offset > 0 ? u'+' : u'-';
    // Example: an offset of -19800 gives "-", then 330 minutes, then "05:30", so the stamp ends in
    // "-05:30".
    const qint64 minutes = (offset > 0 ? offset : -offset) / 60;
    return stamp + Pad(minutes / 60, 2) + u':' + Pad(minutes % 60, 2);
}

QString NiceDateTPX(const DateTime& date, bool shortTime, bool withTime)
{
    const QLocale locale; // the user's locale unless the program chose another
    // The reading in the date's own zone, whatever zone the user is in.
    const QDate day(static_cast<int>(date.Year()), date.Month(), date.Day());
    QString text = locale.toString(day, MediumDateFormat(locale));
    if (!withTime) return text;
    const QTime time(date.Hour(), date.Minute(), date.Second());
    text += u' ';
    text += shortTime ? locale.toString(time, QLocale::ShortFormat) : locale.toString(time, MediumTimeFormat(locale));
    return text;
}

qint64 DaysInMonth(const DateTime& date) { return DateTime::DaysInMonth(date.Year(), date.Month()); }

DateTime CopyWithNewGMTOffset(const DateTime& date, double offset)
{
    if (!std::isfinite(offset)) throw InvalidArgumentException(QStringLiteral("The offset is not a number."));
    // Casting a double outside qint64's range is undefined, so the offset is clamped first.
    // Infinite and NaN offsets were rejected above. For example, 3600.9 truncates to 3600.
    const TimeZone zone = TimeZone::FromSeconds(static_cast<qint64>(std::trunc(std::clamp(offset, -1e12, 1e12))));
    // Every field of the reading is copied, nanoseconds included; only the zone changes.
    return DateTime(date.Year(), date.Month(), date.Day(), date.Hour(), date.Minute(), date.Second(), date.Nanosecond(),
                    zone);
}

DateTime NewDateTimeFromLegacyDateTotalSeconds(double totalSeconds) { return LegacyDate{totalSeconds}.ToDateTime(); }

DateTime NewDateTimeFromLegacyDate(const LegacyDate& date) { return date.ToDateTime(); }

} // namespace ExtensionDate
