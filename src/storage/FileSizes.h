#pragma once
// A byte count as a size for people to read.
#include <QString>

namespace FolderItemExtension {

// Modes: 1 bytes, 2 KB, 3 KiB, 4 MB, 5 MiB, 6 GB, 7 GiB, 8 TB, 9 TiB; 0 picks
// the decimal unit and -1 the binary unit by the size; any other mode gives
// "". -1 bytes (not available) gives "--". Sizes are grouped by three with
// ",", the units from MB up show one decimal: kept when keepDecimal and not
// zero, else cut off.
QString FormatFileSize(double bytes, qint64 mode, bool keepDecimal);

} // namespace FolderItemExtension
