#pragma once
// The window a modal window belongs to when it is shown without a parent. The
// window manager keeps a modal window with its owner (above it, minimised and
// restored with it); without one Qt names its hidden helper window, and a box
// could then be lost on its own while it holds every key.
class QWidget;

// The active top-level window, else the most recently active window of the
// application on the screen (one that is not minimised first); never the
// modal window itself. None when no other window is shown.
QWidget* ModalOwnerFor(const QWidget* modal);

// Makes the top-level window belong to the owner (WM_TRANSIENT_FOR on X11),
// without making the owner its Qt parent: the owner must not delete it.
void SetTransientOwner(QWidget& window, QWidget& owner);

// Both: the window belongs to its owner, when there is one.
void BelongToModalOwner(QWidget& modal);
