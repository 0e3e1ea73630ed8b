// The short-date settings read from the locale's short date format.
#include "platform/system/WinLocalization.h"

#include <gtest/gtest.h>

namespace {

TEST(ShortDateSettings, FromTheLocalesFormat)
{
    struct Case {
        const char* format;
        const char* separator;
        const char* zerosDay;
        const char* zerosMonth;
        const char* ordering;
    };
    // In these cases ordering 0 is month first, 1 day first and 2 year first; leading zeros are 1
    // when the field is written with two letters. The last case gives a separator of more than one
    // character.
    const Case cases[] = {
        {"M/d/yy", "/", "0", "0", "0"},   {"dd.MM.yyyy", ".", "1", "1", "1"}, {"yyyy-MM-dd", "-", "1", "1", "2"},
        {"d/M/yyyy", "/", "0", "0", "1"}, {"dd/MM/yyyy", "/", "1", "1", "1"}, {"yy. M. d.", ". ", "0", "0", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const ShortDateSettings settings = ShortDateSettings::FromFormat(c.format);
        EXPECT_EQ(settings.DateSeparator, c.separator);
        EXPECT_EQ(settings.DateLeadingZerosDay, c.zerosDay);
        EXPECT_EQ(settings.DateLeadingZerosMonth, c.zerosMonth);
        EXPECT_EQ(settings.DateShortFormatOrdering, c.ordering);
    }
}

} // namespace
