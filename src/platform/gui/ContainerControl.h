#pragma once
// The framework's container control: a panel placed in a window that holds
// controls of its own, positioned in its content. Its controls follow its size
// through their Lock edges. It hears Open once its controls have opened, the
// activation of its window, and its own resizing.
#include "platform/gui/Control.h"
#include "platform/gui/ControlList.h"

#include <memory>
#include <utility>
#include <vector>

class ContainerControl : public Control {
public:
    explicit ContainerControl(Window* owner);
    ~ContainerControl() override;

    // Makes a control inside this container; it lives as long as the container.
    template <class T, class... Args>
    T* AddControl(Args&&... args)
    {
        auto control = std::make_unique<T>(Owner(), std::forward<Args>(args)...);
        T* raw = control.get();
        raw->_SetParentControl(this);
        mControls.Add(std::move(control));
        return raw;
    }

    int ControlCount() const { return mControls.Count(); }
    // Raises OutOfBoundsException for an index outside 0 .. ControlCount - 1.
    Control* ControlAt(int index) const { return mControls.At(index); }
    // The control of that name (letter case ignored), or none.
    Control* ControlNamed(const QString& name) const { return mControls.Named(name); }
    const ControlList& Controls() const { return mControls; }

    // --- Events the framework raises; subclasses override them.
    virtual void Event_Activate() {}
    virtual void Event_Deactivate() {}
    // Resizing while the user drags the window's edge, Resized for every other change.
    virtual void Event_Resizing() {}
    virtual void Event_Resized() {}

    // --- Platform use.
    void _Open() override;
    void _Close() override;
    void _WindowActivated(bool active) override;
    // The window's live resize has ended: a container changed during it hears Resized.
    void _WindowResizeEnded();

protected:
    void _SizeChanged(int oldWidth, int oldHeight, bool live) override;

private:
    ControlList mControls;
    bool mResizedWhileLive = false;
};
