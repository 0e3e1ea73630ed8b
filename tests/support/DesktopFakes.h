#pragma once
// Stand-ins for the desktop seams of windows, each installed for as long as it
// lives: fixed screens and system metrics, a recorder of the window-manager
// calls, and a modal loop that answers every modal window at once.
#include "platform/gui/NativeWindowCalls.h"
#include "platform/gui/Screen.h"
#include "platform/runtime/ModalLoop.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class Window;

class FixedDisplay final : public DisplaySource {
public:
    FixedDisplay();
    ~FixedDisplay() override;
    FixedDisplay(const FixedDisplay&) = delete;
    FixedDisplay& operator=(const FixedDisplay&) = delete;

    // Main screen first. A metric not listed answers 0.
    QList<Screen> ScreenList;
    QHash<int, int> Metrics;

    // A screen whose available area is the whole screen but for the given top and height.
    static Screen Make(int left, int top, int width, int height, int availableTop = 0, int availableHeight = -1);

    QList<Screen> Screens() override { return ScreenList; }
    int SystemMetric(int index) override { return Metrics.value(index, 0); }

private:
    DisplaySource* mPrevious;
};

class RecordingWindowCalls final : public NativeWindowCalls {
public:
    RecordingWindowCalls();
    ~RecordingWindowCalls() override;
    RecordingWindowCalls(const RecordingWindowCalls&) = delete;
    RecordingWindowCalls& operator=(const RecordingWindowCalls&) = delete;

    // What the application answers when asked whether it is the frontmost one.
    bool Frontmost = true;
    // Calls as text: "SetWindowPos(7, -1, 0, 0, 0, 0, 67)", "ShowWindow(7, 1)",
    // "SetForegroundWindow(7)".
    QStringList Calls;
    // Functions that cannot be found: calling one raises FunctionNotFoundException.
    QStringList MissingFunctions;

    bool ApplicationIsFrontmost() override { return Frontmost; }
    void SetWindowPos(qint64 window, qint64 insertAfter, int x, int y, int width, int height, unsigned flags) override;
    void ShowWindow(qint64 window, int command) override;
    void SetForegroundWindow(qint64 window) override;

private:
    void Check(const char* function) const;
    NativeWindowCalls* mPrevious;
};

class AnsweringModalLoop final : public ModalLoop {
public:
    AnsweringModalLoop();
    ~AnsweringModalLoop() override;
    AnsweringModalLoop(const AnsweringModalLoop&) = delete;
    AnsweringModalLoop& operator=(const AnsweringModalLoop&) = delete;

    // What happens while a window is shown modally; by default it is closed.
    std::function<void(Window&)> Answer;
    // Every window shown modally, in order.
    std::vector<std::shared_ptr<Window>> Shown;

    void Run(Window& window) override;

private:
    ModalLoop* mPrevious;
};
