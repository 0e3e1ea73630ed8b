/*
 * Blocks in a nested Qt event loop until a window closes; SetModalLoop can install another.
 */
#include "platform/ModalLoop.h"

#include "platform/Window.h"

#include <QEventLoop>

namespace {

class QtModalLoop final : public ModalLoop {
public:
    void Run(Window& window) override
    {
        // A closed window would never quit the loop.
        if (window.IsClosed()) return;
        QEventLoop loop;
        window._SetClosedCallback([&loop] { loop.quit(); });
        loop.exec(QEventLoop::DialogExec);
        // Detached so later closes cannot reach the ended loop.
        window._SetClosedCallback(nullptr);
    }
};

QtModalLoop gQtLoop;
ModalLoop* gLoop = nullptr;

} // namespace

ModalLoop& CurrentModalLoop() { return gLoop ? *gLoop : gQtLoop; }

ModalLoop* SetModalLoop(ModalLoop* loop)
{
    ModalLoop* previous = gLoop;
    gLoop = loop;
    return previous;
}
