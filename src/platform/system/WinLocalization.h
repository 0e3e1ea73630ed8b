#pragma once
// The system's short-date settings as the plug-in pack's localisation class
// gives them: the separator, whether day and month are written with two
// digits ("1") or as few as needed ("0"), and the order ("0" month day year,
// "1" day month year, "2" year month day). Here they are read from the
// locale's short date format; tests install settings of their own.
#include <QString>

#include <optional>

struct ShortDateSettings {
    QString DateSeparator;
    QString DateLeadingZerosDay;
    QString DateLeadingZerosMonth;
    QString DateShortFormatOrdering;

    // The settings a short date format in Qt's notation ("M/d/yy", "dd.MM.yyyy") stands for.
    static ShortDateSettings FromFormat(const QString& format);
};

class ShortDateSource {
public:
    virtual ~ShortDateSource() = default;
    // None when the settings cannot be had.
    virtual std::optional<ShortDateSettings> Read() = 0;
};

// Installs a source (not owned); nullptr restores the locale's. Answers the previous one.
ShortDateSource* SetShortDateSource(ShortDateSource* source);

// The plug-in pack's class: made, it holds the settings as they are now.
// Available() is False when they could not be read.
class WinLocalizationMBS {
public:
    WinLocalizationMBS();
    bool Available() const { return mSettings.has_value(); }
    QString DateSeparator() const { return mSettings ? mSettings->DateSeparator : QString(); }
    QString DateLeadingZerosDay() const { return mSettings ? mSettings->DateLeadingZerosDay : QString(); }
    QString DateLeadingZerosMonth() const { return mSettings ? mSettings->DateLeadingZerosMonth : QString(); }
    QString DateShortFormatOrdering() const { return mSettings ? mSettings->DateShortFormatOrdering : QString(); }

private:
    std::optional<ShortDateSettings> mSettings;
};
