#pragma once
// Answers the program's message boxes while it lives: every box shown modally
// is read ("header\n\ndescription", or the header alone) and dismissed with OK.
#include "support/DesktopFakes.h"

#include <QStringList>

class MessageBoxRecorder {
public:
    // The texts go into Messages, or into the given list (a recording host's
    // plain messages, say, so both kinds of message stand in one list, in order).
    explicit MessageBoxRecorder(QStringList* into = nullptr);
    QStringList Messages;

private:
    AnsweringModalLoop mLoop;
};
