#include "support/DesktopFakes.h"

#include "platform/gui/Window.h"
#include "platform/runtime/Exceptions.h"

FixedDisplay::FixedDisplay() { mPrevious = SetDisplaySource(this); }

FixedDisplay::~FixedDisplay() { SetDisplaySource(mPrevious); }

// The available area shares the screen's left and width; a negative availableHeight means the full
// height, so Make(0, 0, 1920, 1080, 25) gives an available area of 0, 25, 1920, 1080.
Screen FixedDisplay::Make(int left, int top, int width, int height, int availableTop, int availableHeight)
{
    return Screen{left, top, width, height, left, availableTop, width, availableHeight < 0 ? height : availableHeight};
}

RecordingWindowCalls::RecordingWindowCalls() { mPrevious = SetNativeWindowCalls(this); }

RecordingWindowCalls::~RecordingWindowCalls() { SetNativeWindowCalls(mPrevious); }

// A function named in MissingFunctions throws as if not found in User32, before its call is
// recorded.
void RecordingWindowCalls::Check(const char* function) const
{
    if (MissingFunctions.contains(QString::fromLatin1(function)))
        throw FunctionNotFoundException(
            QStringLiteral("Could not find %1 in User32").arg(QString::fromLatin1(function)));
}

void RecordingWindowCalls::SetWindowPos(qint64 window, qint64 insertAfter, int x, int y, int width, int height,
                                        unsigned flags)
{
    Check("SetWindowPos");
    // Each call is recorded as text with all its arguments, so a test can compare the whole
    // sequence.
    Calls << QStringLiteral("SetWindowPos(%1, %2, %3, %4, %5, %6, %7)")
                 .arg(window)
                 .arg(insertAfter)
                 .arg(x)
                 .arg(y)
                 .arg(width)
                 .arg(height)
                 .arg(flags);
}

void RecordingWindowCalls::ShowWindow(qint64 window, int command)
{
    Check("ShowWindow");
    Calls << QStringLiteral("ShowWindow(%1, %2)").arg(window).arg(command);
}

void RecordingWindowCalls::SetForegroundWindow(qint64 window)
{
    Check("SetForegroundWindow");
    Calls << QStringLiteral("SetForegroundWindow(%1)").arg(window);
}

AnsweringModalLoop::AnsweringModalLoop() { mPrevious = SetModalLoop(this); }

AnsweringModalLoop::~AnsweringModalLoop() { SetModalLoop(mPrevious); }

// The window is kept alive in Shown; without an Answer it is closed at once, so the modal run
// returns straight away.
void AnsweringModalLoop::Run(Window& window)
{
    Shown.push_back(window.shared_from_this());
    if (Answer)
        Answer(window);
    else
        window.Close();
}
