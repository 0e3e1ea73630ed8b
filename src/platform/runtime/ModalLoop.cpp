/*
 * Runs a window's modal wait through a replaceable ModalLoop. By default this is a nested
 * QEventLoop that the window's closed callback quits.
 */
#include "platform/runtime/ModalLoop.h"
#include "platform/runtime/ReplaceableService.h"

#include "platform/gui/Window.h"

#include <QEventLoop>

namespace {

class QtModalLoop final : public ModalLoop {
public:
    void Run(Window& window) override
    {
        // An already closed window would never call back, so the loop is not entered.
        if (window.IsClosed()) return;
        QEventLoop loop;
        window._SetClosedCallback([&loop] { loop.quit(); });
        loop.exec(QEventLoop::DialogExec);
        // Clearing the callback keeps the window from quitting a loop that no longer exists.
        window._SetClosedCallback(nullptr);
    }
};

ReplaceableService<ModalLoop> gLoop([]() -> ModalLoop& {
    static QtModalLoop qt;
    return qt;
});

} // namespace

ModalLoop& CurrentModalLoop() { return gLoop.Current(); }

ModalLoop* SetModalLoop(ModalLoop* loop) { return gLoop.Replace(loop); }
