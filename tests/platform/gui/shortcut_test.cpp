/*
 * Checks Shortcut::Parse on menu-style shortcut texts and Shortcut::Matches on key presses, each
 * driven by a table of cases run in a loop. Parse is expected to accept "-" as well as "+" between
 * the modifier and the key, to allow "+" and "-" as the key itself, and to reject texts with no
 * modifier or no key.
 */
#include "platform/gui/Shortcut.h"

#include <gtest/gtest.h>

TEST(Shortcut, ParsesTheMenuTexts)
{
    // Each case gives the text, whether it should parse, the expected Control and Shift flags and
    // key, and the normalised display text; "Ctrl-H" shows as "Ctrl+H".
    const struct {
        const char* text;
        bool valid, control, shift;
        QChar key;
        const char* display;
    } cases[] = {
        {"Ctrl+N", true, true, false, 'N', "Ctrl+N"}, {"Ctrl+Shift+S", true, true, true, 'S', "Ctrl+Shift+S"},
        {"Ctrl+,", true, true, false, ',', "Ctrl+,"}, {"Ctrl+|", true, true, false, '|', "Ctrl+|"},
        {"Ctrl+?", true, true, false, '?', "Ctrl+?"}, {"Ctrl-H", true, true, false, 'H', "Ctrl+H"},
        {"Ctrl++", true, true, false, '+', "Ctrl++"}, {"Ctrl+-", true, true, false, '-', "Ctrl+-"},
        {"", false, false, false, QChar(), ""},       {"N", false, false, false, 'N', ""},
        {"Ctrl+", false, true, false, QChar(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Shortcut s = Shortcut::Parse(QString::fromLatin1(c.text));
        EXPECT_EQ(s.Valid, c.valid);
        // For an invalid text only Valid is compared, so the key and flags listed for "N" and
        // "Ctrl+" are never checked.
        if (!c.valid) continue;
        EXPECT_EQ(s.Control, c.control);
        EXPECT_EQ(s.Shift, c.shift);
        EXPECT_EQ(s.Key, c.key);
        EXPECT_EQ(s.DisplayText(), QString::fromLatin1(c.display));
    }
}

TEST(Shortcut, MatchesKeyPresses)
{
    const auto ctrl = Qt::ControlModifier;
    const auto ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    // Each case gives the shortcut, the modifiers held, the Qt key code and the text the event
    // carries. For letters Shift must match the shortcut exactly, while for symbols such as "|"
    // and "?" the Shift needed to type them is accepted; an extra Alt makes Ctrl+F fail.
    const struct {
        const char* shortcut;
        Qt::KeyboardModifiers modifiers;
        int key;
        const char* text;
        bool matches;
    } cases[] = {
        {"Ctrl+N", ctrl, Qt::Key_N, "\x0e", true},
        {"Ctrl+N", ctrlShift, Qt::Key_N, "\x0e", false}, // Shift counts for letters
        {"Ctrl+N", Qt::NoModifier, Qt::Key_N, "n", false},
        {"Ctrl+Shift+S", ctrlShift, Qt::Key_S, "\x13", true},
        {"Ctrl+Shift+S", ctrl, Qt::Key_S, "\x13", false},
        {"Ctrl+|", ctrlShift, Qt::Key_Bar, "|", true}, // Shift is needed to type "|"
        {"Ctrl+?", ctrlShift, Qt::Key_Question, "?", true},
        {"Ctrl+,", ctrl, Qt::Key_Comma, ",", true},
        {"Ctrl+F", ctrl | Qt::AltModifier, Qt::Key_F, "", false},
        {"Ctrl-H", ctrl, Qt::Key_H, "\x08", true},
    };
    for (const auto& c : cases) {
        // The trace joins the shortcut text and the key code, because the same shortcut appears in
        // several cases.
        SCOPED_TRACE(std::string(c.shortcut) + " / " + std::to_string(c.key));
        EXPECT_EQ(
            Shortcut::Parse(QString::fromLatin1(c.shortcut)).Matches(c.modifiers, c.key, QString::fromLatin1(c.text)),
            c.matches);
    }
}
