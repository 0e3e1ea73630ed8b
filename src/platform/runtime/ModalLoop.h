#pragma once
// The loop that runs while a window is shown modally: it returns once the window
// has closed. Qt's event loop unless a test installed one that answers the
// window itself.
class Window;

class ModalLoop {
public:
    virtual ~ModalLoop() = default;
    // Runs until the window has closed (a test's loop may return earlier).
    virtual void Run(Window& window) = 0;
};

ModalLoop& CurrentModalLoop();
// Installs a loop (not owned); nullptr restores Qt's. Answers the previous one.
ModalLoop* SetModalLoop(ModalLoop* loop);
