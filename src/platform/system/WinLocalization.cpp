/*
 * Turns a short date format into the four settings strings and serves them through a replaceable
 * source. WinLocalizationMBS reads the current source once, in its constructor, so a later
 * SetShortDateSource affects only objects made after it. The default source asks QLocale::system()
 * for its short format.
 */
#include "platform/system/WinLocalization.h"

#include "platform/runtime/ReplaceableService.h"

#include <QLocale>

ShortDateSettings ShortDateSettings::FromFormat(const QString& format)
{
    ShortDateSettings settings;
    // "1" when the letter appears doubled: "dd.MM.yyyy" gives "1" for both, and "M/d/yy" gives "0"
    // for both.
    settings.DateLeadingZerosDay = format.contains(QStringLiteral("dd")) ? QStringLiteral("1") : QStringLiteral("0");
    settings.DateLeadingZerosMonth = format.contains(QStringLiteral("MM")) ? QStringLiteral("1") : QStringLiteral("0");
    // The separator is what stands between the first two fields.
    const auto isField = [](QChar c) { return c == u'd' || c == u'M' || c == u'y'; };
    // Skips any leading text and then the whole first field, and collects what follows up to the
    // next field letter. "dd.MM.yyyy" gives ".", and a format with no separator gives "/".
    int i = 0;
    while (i < format.size() && !isField(format[i])) ++i;
    if (i < format.size()) {
        const QChar first = format[i];
        while (i < format.size() && format[i] == first) ++i;
    }
    QString separator;
    while (i < format.size() && !isField(format[i])) separator += format[i++];
    settings.DateSeparator = separator.isEmpty() ? QStringLiteral("/") : separator;
    const int day = format.indexOf(u'd'), month = format.indexOf(u'M'), year = format.indexOf(u'y');
    // Chosen by the first position of each letter: "yyyy-MM-dd" gives "2" and "dd.MM.yyyy" gives
    // "1". "M/d/yy", or any format without a month, falls to "0".
    if (year >= 0 && year < month && month < day)
        settings.DateShortFormatOrdering = QStringLiteral("2");
    else if (day >= 0 && day < month)
        settings.DateShortFormatOrdering = QStringLiteral("1");
    else
        settings.DateShortFormatOrdering = QStringLiteral("0");
    return settings;
}

namespace {

class LocaleShortDate final : public ShortDateSource {
public:
    std::optional<ShortDateSettings> Read() override
    {
        const QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
        // An empty format counts as unreadable, so Available() is False rather than holding
        // made-up defaults.
        if (format.isEmpty()) return std::nullopt;
        return ShortDateSettings::FromFormat(format);
    }
};

ShortDateSource& RealSource()
{
    static LocaleShortDate source;
    return source;
}

ReplaceableService<ShortDateSource> gSource(RealSource);

} // namespace

ShortDateSource* SetShortDateSource(ShortDateSource* source) { return gSource.Replace(source); }

WinLocalizationMBS::WinLocalizationMBS() : mSettings(gSource.Current().Read()) {}
