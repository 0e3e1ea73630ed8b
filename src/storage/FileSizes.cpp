/*
 * Turns a byte count into readable text. The unit comes from the mode or, for modes 0 and -1, from
 * the size itself; the value is divided by that unit's divisor and formatted with a grouping mask.
 * The decimal shown for the units from MB up is then kept or cut.
 */
#include "storage/FileSizes.h"

#include "platform/values/NumberFormat.h"

#include <QStringList>

#include <cmath>

namespace FolderItemExtension {

namespace {

struct Unit {
    const char* name;
    double divisor;
    bool decimal;
};

// Index = mode 1 to 9.
const Unit kUnits[] = {
    {" byte", 1, false},
    {" KB", 1e3, false},
    {" KiB", 1024.0, false},
    {" MB", 1e6, true},
    {" MiB", 1024.0 * 1024, true},
    {" GB", 1e9, true},
    {" GiB", 1024.0 * 1024 * 1024, true},
    {" TB", 1e12, true},
    {" TiB", 1024.0 * 1024 * 1024 * 1024, true},
};

qint64 AutomaticMode(double v, bool binary)
{
    const double k = binary ? 1024.0 : 1000.0;
    // For example, 2048 bytes with binary gives 3 (KiB), and 5e6 bytes with decimal gives 4 (MB).
    const qint64 step = binary ? 1 : 0; // binary modes are the odd ones from 3 up
    if (v < k) return 1;
    if (v < k * k) return 2 + step;
    if (v < k * k * k) return 4 + step;
    if (v < k * k * k * k) return 6 + step;
    return 8 + step;
}

} // namespace

QString FormatFileSize(double bytes, qint64 mode, bool keepDecimal)
{
    // Only exactly -1 means not available; any other negative size is shown by its absolute value.
    if (bytes == -1) return QStringLiteral("--");
    const double v = std::fabs(bytes);
    if (mode == 0)
        mode = AutomaticMode(v, false);
    else if (mode == -1)
        mode = AutomaticMode(v, true);
    if (mode < 1 || mode > 9) return QString();

    const Unit& unit = kUnits[mode - 1];
    QString unitText = QString::fromLatin1(unit.name);
    // Gives "1 byte" but "0 bytes", and "bytes" for any fractional count as well.
    if (mode == 1 && v != 1) unitText += u's';
    const QString mask = QStringLiteral("-###,###,###,###,###,###,##0")
                         + (unit.decimal ? QStringLiteral(".0") : QString());
    QString text = Format(v / unit.divisor, mask) + unitText;

    if (text.contains(u'.')) {
        if (keepDecimal) {
            // Drops only a decimal that is exactly zero: "1.0 MB" becomes "1 MB", while "1.5 MB"
            // stays as it is.
            const qsizetype at = text.indexOf(QStringLiteral(".0 "));
            if (at >= 0) text.replace(at, 3, QStringLiteral(" "));
        } else {
            // Cuts at the full stop and puts back the unit, the second space-separated word: "1.5
            // MB" becomes "1 MB".
            text = text.left(text.indexOf(u'.')) + u' ' + text.split(u' ').value(1);
        }
    }
    return text;
}

} // namespace FolderItemExtension
