/*
 * Reads each colour from the application's current palette at the time of the call and converts it
 * to the framework's Color; dark mode is fixed off.
 */
#include "platform/gui/SystemColors.h"

#include <QApplication>
#include <QPalette>

Color SystemColors::DarkTingeColor() { return Color::FromQColor(QApplication::palette().color(QPalette::Dark)); }

Color SystemColors::TextColor() { return Color::FromQColor(QApplication::palette().color(QPalette::WindowText)); }

Color SystemColors::DisabledTextColor()
{
    return Color::FromQColor(QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
}

Color SystemColors::FillColor() { return Color::FromQColor(QApplication::palette().color(QPalette::Window)); }

bool SystemColors::IsDarkMode() { return false; }
