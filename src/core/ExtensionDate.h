#pragma once
// Date functions of the library. The ISO 8601 time stamp is the one text form
// in which the program stores and exchanges dates.
#include "platform/values/DateTime.h"

#include <QString>

#include <optional>

namespace ExtensionDate {

// "YYYY-MM-DDThh:mm:ss" of the date's own reading (years past 9999 with
// all their digits), then "Z" at offset 0 or
// "+hh:mm" / "-hh:mm" (the offset in force at the date; seconds of the offset
// beyond whole minutes dropped). No fraction of a second is written.
QString ISO8601TimeStampTPX(const DateTime& date);

// Reads a time stamp: seconds since 1970 (a number alone), the SQL forms
// "YYYY-MM-DD" and "YYYY-MM-DD hh:mm:ss" in local time, or
// YYYY-MM-DDThh:mm:ss (four or more digits of year) with an optional fraction and an optional zone ("Z",
// "+hh:mm", "+hhmm", "+hh" or a zone name); a stamp without zone is GMT.
// None for anything else.
std::optional<DateTime> ParseTimeStampTPX(const QString& text);

// The date in the user's locale: the date in its medium style, then the time
// (short style when shortTime, else with seconds) when withTime.
QString NiceDateTPX(const DateTime& date, bool shortTime, bool withTime);

// 28 to 31: the days of the date's month.
qint64 DaysInMonth(const DateTime& date);

// The same reading in a fixed zone of the offset (seconds east of GMT,
// truncated toward zero): the instant moves unless the offsets agree.
DateTime CopyWithNewGMTOffset(const DateTime& date, double offset);

// A legacy date value (seconds since 1904-01-01 00:00:00 local time) as a date
// in the local zone.
DateTime NewDateTimeFromLegacyDateTotalSeconds(double totalSeconds);
DateTime NewDateTimeFromLegacyDate(const LegacyDate& date);

} // namespace ExtensionDate
