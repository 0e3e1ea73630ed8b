/*
 * Handles a window's activation and its key presses. _Activated tells the application, raises
 * Activate or Deactivate, then passes the state to each top-level control. _KeyPressed first gives
 * Return, Enter or Escape to a default or cancel push button, searching through containers. Any
 * other key is turned into the framework's key text and raised as KeyDown.
 */
#include "platform/gui/Window.h"

#include "platform/gui/ContainerControl.h"
#include "platform/gui/Control.h"
#include "platform/gui/detail/KeyText.h"
#include "platform/gui/PushButton.h"
#include "platform/runtime/Application.h"

#include <QKeyEvent>

namespace {

// The first control of the list, or of the containers in it, that matches, in
// creation order; none when no control does.
Control* FindControl(const ControlList& controls, const std::function<bool(Control*)>& match)
{
    // The search is depth-first: a container is tested before its children, and its children
    // before the next sibling.
    for (int i = 0; i < controls.Count(); ++i) {
        Control* control = controls.At(i);
        if (match(control)) return control;
        if (auto* container = dynamic_cast<ContainerControl*>(control))
            if (Control* found = FindControl(container->Controls(), match)) return found;
    }
    return nullptr;
}

// Visible and enabled, and so is everything that holds it.
bool Usable(const Control* control)
{
    // This walks up through the parents, so a control inside a hidden or disabled container counts
    // as unusable.
    for (const Control* c = control; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

} // namespace

// --- Activation and keys

void Window::_Activated(bool active)
{
    // A closed window raises no more events.
    if (mClosed) return;
    if (active) {
        if (Application* app = Application::Current()) app->_WindowActivated(this);
        Event_Activate();
    } else {
        Event_Deactivate();
    }
    for (int i = 0; i < mControls.Count(); ++i) mControls.At(i)->_WindowActivated(active);
}

bool Window::_KeyPressed(const QKeyEvent& event)
{
    // Shift does not stop a key from counting as plain, so Shift+Return still pushes the default
    // button.
    const bool plain = !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const int key = event.key();
    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)) {
        // Return and Enter look for the Default button, and Escape looks for the Cancel button.
        const bool wantDefault = key != Qt::Key_Escape;
        Control* found = FindControl(mControls, [wantDefault](Control* control) {
            auto* button = dynamic_cast<PushButton*>(control);
            return button && (wantDefault ? button->Default() : button->Cancel()) && Usable(button);
        });
        if (auto* button = dynamic_cast<PushButton*>(found)) {
            button->Push();
            return true;
        }
    }
    const QString text = FrameworkKeyText(event);
    // A key with no framework text is reported as unused, and KeyDown is not raised.
    if (text.isEmpty()) return false;
    return Event_KeyDown(text);
}
