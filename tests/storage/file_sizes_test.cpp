/*
 * Tests FormatFileSize(bytes, mode, keepDecimal). A size of −1 gives "--" in every mode. Mode 0
 * scales by 1000, mode −1 by 1024, and modes 1 to 9 fix the unit. Any other mode gives an empty
 * string.
 */
#include "storage/FileSizes.h"

#include "support/QtPrinting.h"

#include <gtest/gtest.h>

using FolderItemExtension::FormatFileSize;

TEST(FormatFileSize, EveryModeAndTheUnitBoundaries)
{
    // The unit is picked before rounding, so 999999 is "1,000 KB". A value is rounded to one
    // decimal, and with keepDecimal false that decimal is then dropped: 1.96 MB → 2.0 → "2 MB",
    // 1.5 MB → "1 MB", 2.86 MiB → 2.9 → "2 MiB". In binary mode, bytes run to 1,023 before KiB.
    const struct {
        double bytes;
        qint64 mode;
        bool keepDecimal;
        QString expected;
    } cases[] = {
        {-1, 0, true, "--"},
        {-1, 5, false, "--"},
        {-1, 42, true, "--"},
        {0, 0, true, "0 bytes"},
        {1, 0, true, "1 byte"},
        {999, 0, true, "999 bytes"},
        {1000, 0, true, "1 KB"},
        {1023, 0, true, "1 KB"},
        {1024, 0, true, "1 KB"},
        {1536, 0, true, "2 KB"},
        {999999, 0, true, "1,000 KB"},
        {1000000, 0, true, "1 MB"},
        {1500000, 0, true, "1.5 MB"},
        {1500000, 0, false, "1 MB"},
        {1960000, 0, false, "2 MB"},
        {2000000, 0, true, "2 MB"},
        {1234567890, 0, true, "1.2 GB"},
        {1234567890, 0, false, "1 GB"},
        {1e12, 0, true, "1 TB"},
        {2500000000000000, 0, true, "2,500 TB"},
        {999, -1, true, "999 bytes"},
        {1000, -1, true, "1,000 bytes"},
        {1023, -1, true, "1,023 bytes"},
        {1024, -1, true, "1 KiB"},
        {2048, -1, true, "2 KiB"},
        {-2048, -1, true, "2 KiB"},
        {1048576, -1, true, "1 MiB"},
        {3000000, -1, true, "2.9 MiB"},
        {3000000, -1, false, "2 MiB"},
        {1073741824, -1, true, "1 GiB"},
        {1099511627776.0 * 3, -1, true, "3 TiB"},
        {1099511627776.0 * 2048, -1, true, "2,048 TiB"},
        {123456789, 1, true, "123,456,789 bytes"},
        {1, 1, true, "1 byte"},
        {2, 1, true, "2 bytes"},
        {123456789, 2, true, "123,457 KB"},
        {123456789, 3, true, "120,563 KiB"},
        {123456789, 4, true, "123.5 MB"},
        {123456789, 5, true, "117.7 MiB"},
        {123456789, 6, true, "0.1 GB"},
        {123456789, 7, false, "0 GiB"},
        {123456789, 8, true, "0 TB"},
        {123456789, 9, true, "0 TiB"},
        {10, 42, true, ""},
        {10, -2, true, ""},
        {10, 10, true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFileSize(c.bytes, c.mode, c.keepDecimal), c.expected)
            << c.bytes << " mode " << c.mode << " keep " << c.keepDecimal;
}
