#pragma once
// Answers the program's message boxes while it lives: every box shown modally
// is read ("header\n\ndescription") and dismissed with OK.
#include "support/DesktopFakes.h"

#include <QStringList>

class MessageBoxRecorder {
public:
    MessageBoxRecorder();
    QStringList Messages;

private:
    AnsweringModalLoop mLoop;
};
