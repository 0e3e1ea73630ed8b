#include "platform/gui/SystemColors.h"

#include <QApplication>
#include <QPalette>

Color SystemColors::DarkTingeColor() { return Color::FromQColor(QApplication::palette().color(QPalette::Dark)); }
