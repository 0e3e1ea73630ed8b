/*
 * Checks that KeyText::FromQtKey turns a Qt key code and its typed text into the text passed on.
 * The arrow keys give characters 28 to 31, while Return and Escape give their own characters. Bare
 * modifiers and F5 give nothing. Every other case gives back its typed text unchanged, including a
 * multi-byte character typed under Key_unknown.
 */
#include "platform/KeyText.h"

#include <gtest/gtest.h>

TEST(KeyText, NamedKeysGiveTheirCodesAndModifiersNothing)
{
    struct Case {
        int key;
        QString typed;
        QString expected;
    } cases[] = {
        {Qt::Key_Left, "", QString(QChar(28))},   {Qt::Key_Right, "", QString(QChar(29))},
        {Qt::Key_Up, "", QString(QChar(30))},     {Qt::Key_Down, "", QString(QChar(31))},
        {Qt::Key_Return, "\r", "\r"},             {Qt::Key_Escape, "\x1b", QString(QChar(27))},
        {Qt::Key_Shift, "", ""},                  {Qt::Key_Control, "", ""},
        {Qt::Key_Alt, "", ""},                    {Qt::Key_Meta, "", ""},
        {Qt::Key_C, "c", "c"},                    {Qt::Key_C, "C", "C"},
        {Qt::Key_Plus, "+", "+"},                 {Qt::Key_Minus, "-", "-"},
        {Qt::Key_F5, "", ""},                     {Qt::Key_unknown, QString::fromUtf8("\xF0\x9F\x98\x80"), QString::fromUtf8("\xF0\x9F\x98\x80")},
    };
    // The key code is streamed into each failure, so a failing row can be found among the sixteen.
    for (const Case& c : cases) EXPECT_EQ(KeyText::FromQtKey(c.key, c.typed), c.expected) << c.key;
}
