/*
 * Checks the number functions. Format renders a value through a picture pattern, Val reads the
 * number a text begins with, and IsNumeric requires the whole text to be a number. Str writes a
 * double or float so that Val reads back the same value. Every result uses a point and comma
 * whatever the user locale is.
 */
#include "platform/values/NumberFormat.h"

#include "support/QtPrinting.h"
#include "support/UserLocaleScope.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

TEST(NumberFormat, FormatByPattern)
{
    // In this pattern a leading minus shows a sign only for negatives, # marks optional digits, 0
    // a required one, and the commas ask for groups of three.
    const QString grouped = QStringLiteral("-###,###,###,###,###,###,##0");
    // In these cases a plus in the pattern always shows a sign, and a pattern with no sign
    // character prints the magnitude. Rounding is half away from zero and comes before the sign
    // and grouping are chosen, so -0.001 gives "0." and 999.96 carries into 1,000.0.
    const struct {
        double value;
        QString pattern;
        QString expected;
    } cases[] = {
        {1234567, "-#", "1234567"},
        {0, "-#", "0"}, // a pattern showing no digit still writes one
        {-42, "-#", "-42"},
        {2.5, "-0.##", "2.5"},
        {1.256, "-0.##", "1.26"},
        {0.001, "-0.##", "0."}, // the point stays; callers strip it
        {2, "-0.##", "2."},
        {-2.5, "-0.##", "-2.5"},
        {-0.001, "-0.##", "0."}, // rounds to zero: no minus sign
        {3.14159, "-0.000", "3.142"},
        {1234.5, grouped + ".00", "1,234.50"},
        {1234567.5, grouped + ".##", "1,234,567.5"},
        {999, grouped, "999"},
        {0, grouped, "0"},
        {1000, grouped, "1,000"},
        {123456789, grouped, "123,456,789"},
        {2.6, "-0", "3"},
        {2.5, "-0", "3"}, // ties away from zero
        {-2.5, "-0", "-3"},
        {0.125, "-0.00", "0.13"},
        {1.5, grouped + ".0", "1.5"},
        {1.96, grouped + ".0", "2.0"},
        {999.96, grouped + ".0", "1,000.0"},
        {-5, "0", "5"}, // no sign character: the magnitude
        {5, "+0", "+5"},
        {1e22, grouped, "10,000,000,000,000,000,000,000"},
        {1e25, "-#", "10000000000000000905969664"}, // more digits than places
        {7, "0000", "0007"},
        {7, "$0.00 each", "$7.00 each"},
    };
    // 1e25 has more digits than the pattern has places; all of them are written, taken from the
    // double's exact binary value.
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.value, c.pattern), c.expected) << c.value << " with " << c.pattern.toStdString();
}

TEST(NumberFormat, FormatIgnoresTheUserLocale)
{
    // Each locale in kDecimalCommaLocales uses a comma as its decimal mark, yet Format, Val and
    // Str must still use a point.
    for (const char* name : kDecimalCommaLocales) {
        SCOPED_TRACE(name);
        UserLocaleScope locale(name);
        ASSERT_TRUE(locale.Active()) << "tools/install-deps installs this locale";
        EXPECT_EQ(Format(1234.5, QStringLiteral("-#,##0.00")), QStringLiteral("1,234.50"));
        EXPECT_EQ(Format(-0.125, QStringLiteral("-0.00")), QStringLiteral("-0.13"));
        EXPECT_EQ(Format(1e22, QStringLiteral("-#,##0")), QStringLiteral("10,000,000,000,000,000,000,000"));
        EXPECT_DOUBLE_EQ(Val(QStringLiteral("2.5")), 2.5);
        EXPECT_EQ(Str(2.5), QStringLiteral("2.5"));
    }
}

TEST(NumberFormat, ValReadsTheNumberTheTextBeginsWith)
{
    const struct {
        QString text;
        double expected;
    } cases[] = {
        {"", 0},     {"abc", 0},  {"12", 12},    {"  12abc", 12}, {"-2.9", -2.9}, {"+3", 3},        {"3b1", 3},
        {".5", 0.5}, {"5.", 5},   {"1e3", 1000}, {"1e", 1},       {"1e+", 1},     {"2.5E-1", 0.25}, {"-", 0},
        {".", 0},    {"0x10", 0}, {"1,234", 1},  {"\t7", 7},      {"1.2.3", 1.2},
    };
    // Val reads the longest leading number: leading blanks skipped, then sign, digits, point and
    // an exponent only when digits follow it. So "1e+" reads 1, "1.2.3" reads 1.2, and hex or a
    // comma stop early.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.expected) << c.text.toStdString();
    // Overflow gives infinity and underflow gives zero rather than an error.
    EXPECT_TRUE(std::isinf(Val(QStringLiteral("1e999"))));
    EXPECT_EQ(Val(QStringLiteral("1e-999")), 0.0);
}

TEST(NumberFormat, IsNumericWantsTheWholeText)
{
    const struct {
        QString text;
        bool expected;
    } cases[] = {
        {"0", true},    {"-1", true},  {"+1", true},   {"2.5", true}, {"0.0", true}, {".5", true},
        {"5.", true},   {"1e3", true}, {"2021", true}, {"", false},   {" 1", false}, {"1 ", false},
        {"abc", false}, {"1e", false}, {"1-2", false}, {"-", false},  {".", false},  {"2021-08-06", false},
    };
    // Unlike Val, IsNumeric allows no surrounding blanks or trailing characters, and a lone sign,
    // point or exponent marker fails.
    for (const auto& c : cases) EXPECT_EQ(IsNumeric(c.text), c.expected) << c.text.toStdString();
}

TEST(NumberFormat, StrReadsBackExactly)
{
    const double doubles[] = {0,       1,    -1,   2.5,           0.1,
                              1.0 / 3, 1e20, 1e-7, 123456789.125, std::numeric_limits<double>::max()};
    // Str must write enough digits for each double to read back exactly, up to the largest finite
    // one.
    for (double d : doubles) EXPECT_EQ(Val(Str(d)), d) << Str(d).toStdString();
    const float singles[] = {0.1f, 1.0f / 3, 3.4e38f, 16777217.0f};
    // Floats are written at float precision, so reading them as double and narrowing gives the
    // same float; 16777217.0f is stored as 16777216.
    for (float f : singles) EXPECT_EQ(static_cast<float>(Val(Str(f))), f) << Str(f).toStdString();
    // Whole values are written with no point, and 0.1f is written as 0.1 rather than as the digits
    // of its double value.
    EXPECT_EQ(Str(3.0), QStringLiteral("3"));
    EXPECT_EQ(Str(2.5), QStringLiteral("2.5"));
    EXPECT_EQ(Str(0.1f), QStringLiteral("0.1"));
}
