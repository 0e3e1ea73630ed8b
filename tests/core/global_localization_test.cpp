#include "core/GlobalLocalization.h"

#include "support/QtPrinting.h"

#include <gtest/gtest.h>

using GlobalLocalization::LocalizeTPX;

TEST(LocalizeTPX, FillsPlaceholdersInAscendingOrder)
{
    const QStringList aToK = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"};
    const struct {
        QString text;
        QStringList values;
        QString expected;
    } cases[] = {
        {"Error: ^0", {"time-out"}, "Error: time-out"},
        {"^0 and ^1", {"^1", "x"}, "x and x"},  // a later placeholder in a value is filled
        {"^0 and ^1", {"a", "^0"}, "a and ^0"}, // an earlier one stays
        {"^10", aToK, "b0"},                    // the step for 1 takes "^1" of "^10"
        {"^1 ^0", {"a"}, "^1 a"},               // no value: the placeholder stays
        {"^0^0", {"z"}, "zz"},
        {"no placeholders", {"a"}, "no placeholders"},
        {"", {"a"}, ""},
        {"Crash log for ^0", {}, "Crash log for ^0"},
        {"[^0]", {""}, "[]"}, // an empty value removes its placeholder
        {"^2 ^1 ^0", {"a", "b", "c"}, "c b a"},
        {"^", {"a"}, "^"},
        {"^-1 ^00", {"a"}, "^-1 a0"},
    };
    for (const auto& c : cases) EXPECT_EQ(LocalizeTPX(c.text, c.values), c.expected) << c.text.toStdString();
    EXPECT_EQ(LocalizeTPX(QStringLiteral("An update to version ^0 is available.")),
              QStringLiteral("An update to version ^0 is available."));
    EXPECT_EQ(LocalizeTPX(QStringLiteral("^0 ^1"), QStringLiteral("x"), QStringLiteral("y")), QStringLiteral("x y"));
}
