#pragma once
// The Qt side of the framework's text controls: a Qt text widget whose keys,
// presses, focus changes and context menu go to the TextControl first, in the
// framework's order. Shared by the text field (QLineEdit) and the text area
// (QTextEdit).
#include "platform/gui/detail/KeyText.h"
#include "platform/gui/Keyboard.h"
#include "platform/gui/TextControl.h"
#include "platform/runtime/Runtime.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>

template <class QtWidget>
class TextWidgetBridge : public QtWidget {
public:
    TextControl* Owner = nullptr;
    bool AcceptTabs = false;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && AcceptTabs) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                keyPressEvent(key);
                return true;
            }
        }
        return QtWidget::event(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // The library keeps its own history: Qt's undo and redo never run.
        if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
            event->accept();
            return;
        }
        QString text = FrameworkKeyText(*event);
        if (event->key() == Qt::Key_Backtab) text = QString(QChar(9));
        bool taken = false;
        if (!text.isEmpty() && Owner) {
            const KeyPressInDelivery delivery(event->modifiers());
            TextControl* owner = Owner;
            RuntimeCall([&] { taken = owner->_KeyDown(text); });
        }
        if (taken)
            event->accept();
        else
            QtWidget::keyPressEvent(event);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (Press(event)) return;
        QtWidget::mousePressEvent(event);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (Press(event)) return;
        QtWidget::mouseDoubleClickEvent(event);
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (mTaken) return;
        QtWidget::mouseMoveEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (!mTaken) {
            QtWidget::mouseReleaseEvent(event);
            return;
        }
        mTaken = false;
        const QPoint p = event->position().toPoint();
        if (TextControl* owner = Owner) RuntimeCall([&] { owner->_MouseReleased(p.x(), p.y()); });
    }

    void contextMenuEvent(QContextMenuEvent* event) override
    {
        event->accept();
        const QPoint p = event->pos();
        if (TextControl* owner = Owner) RuntimeCall([&] { owner->_ContextualClick(p.x(), p.y()); });
    }

    void focusInEvent(QFocusEvent* event) override
    {
        QtWidget::focusInEvent(event);
        if (event->reason() == Qt::PopupFocusReason) return;
        if (TextControl* owner = Owner) RuntimeCall([owner] { owner->_FocusIn(); });
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        QtWidget::focusOutEvent(event);
        // A context menu opening over the control does not take the focus away.
        if (event->reason() == Qt::PopupFocusReason) return;
        if (TextControl* owner = Owner) RuntimeCall([owner] { owner->_FocusOut(); });
    }

private:
    // Answers whether the control took a press of the main button.
    bool Press(QMouseEvent* event)
    {
        if (event->button() != Qt::LeftButton || !Owner) return false;
        const QPoint p = event->position().toPoint();
        TextControl* owner = Owner;
        bool taken = false;
        RuntimeCall([&] { taken = owner->_MousePressed(p.x(), p.y()); });
        mTaken = taken;
        if (taken) event->accept();
        return taken;
    }

    bool mTaken = false;
};
