/*
 * Builds the framework's combo box on an editable Qt combo box whose line edit is watched by an
 * event filter: presses, context menus and keys go to the framework's hooks through RuntimeCall
 * first, and Qt handles only what they do not take. Focus changes become single GotFocus and
 * LostFocus events, a flag dropping repeats. The selection is read and set through the line edit,
 * clamped to the text. The widget reaches the control through Owner, which the destructor clears.
 */
#include "platform/gui/ComboBox.h"

#include "platform/gui/detail/KeyText.h"
#include "platform/gui/Keyboard.h"
#include "platform/gui/MenuPopUp.h"
#include "platform/gui/detail/NativeWidget.h"
#include "platform/runtime/Runtime.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

// The editable combo box of Qt, with its presses, keys, focus changes and
// context menu going to the framework's control first.
class ComboWidget final : public QComboBox {
public:
    ComboBox* Owner = nullptr;

    ComboWidget()
    {
        setEditable(true);
        // NoInsert keeps text typed and confirmed with Enter from being added as a new item.
        setInsertPolicy(QComboBox::NoInsert);
        // With the filter installed, the combo sees the line edit's events before the line edit
        // does.
        lineEdit()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Events of other objects, and any after the control is gone, get Qt's own handling.
        if (watched != lineEdit() || !Owner) return QComboBox::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint p = mouse->position().toPoint();
            const bool contextual = mouse->button() == Qt::RightButton;
            ComboBox* owner = Owner;
            bool taken = false;
            RuntimeCall([&] { taken = owner->_MousePressed(p.x(), p.y(), contextual); });
            // When a right press was taken, the context-menu event Qt sends after it is swallowed,
            // so no menu follows a press the framework handled.
            mSwallowContextMenu = contextual && taken;
            return taken;
        }
        case QEvent::ContextMenu: {
            if (mSwallowContextMenu) {
                mSwallowContextMenu = false;
                return true;
            }
            const QPoint p = static_cast<QContextMenuEvent*>(event)->pos();
            ComboBox* owner = Owner;
            RuntimeCall([&] { owner->_ContextualClick(p.x(), p.y()); });
            // Always taken, so the line edit's own context menu never shows.
            return true;
        }
        case QEvent::KeyPress: return Key(static_cast<QKeyEvent*>(event));
        default: return QComboBox::eventFilter(watched, event);
        }
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // Keys that reach the combo itself take the same path as those of the line edit.
        if (!Key(event)) QComboBox::keyPressEvent(event);
    }

    void focusInEvent(QFocusEvent* event) override
    {
        QComboBox::focusInEvent(event);
        // Focus moving to or from the combo's own popup list is no focus change for the framework.
        if (event->reason() == Qt::PopupFocusReason || !Owner) return;
        ComboBox* owner = Owner;
        RuntimeCall([owner] { owner->_FocusIn(); });
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        QComboBox::focusOutEvent(event);
        if (event->reason() == Qt::PopupFocusReason || !Owner) return;
        ComboBox* owner = Owner;
        RuntimeCall([owner] { owner->_FocusOut(); });
    }

private:
    // Answers whether the key was used up before Qt saw it.
    bool Key(QKeyEvent* event)
    {
        // Undo and Redo are used up before Qt sees them, so the line edit's own undo never runs.
        if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) return true;
        const QString text = FrameworkKeyText(*event);
        if (text.isEmpty() || !Owner) return false;
        // A KeyPressInDelivery made from the event's modifiers stays alive while _KeyDown runs.
        const KeyPressInDelivery delivery(event->modifiers());
        ComboBox* owner = Owner;
        bool taken = false;
        RuntimeCall([&] { taken = owner->_KeyDown(text); });
        return taken;
    }

    bool mSwallowContextMenu = false;
};

ComboWidget* WidgetOf(const ComboBox* combo) { return static_cast<ComboWidget*>(NativeWidgetOf(combo)); }

} // namespace

ComboBox::ComboBox(Window* owner) : PopupMenu(owner, new ComboWidget)
{
    WidgetOf(this)->Owner = this;
    // textEdited is emitted for the user's typing and not for setText, so SetText raises no user
    // edit.
    QObject::connect(NativeEdit(), &QLineEdit::textEdited, SignalContext(),
                     [this] { RuntimeCall([this] { _UserEdited(); }); });
}

// The widget outlives the combo box for a moment; it reports nothing more.
ComboBox::~ComboBox() { WidgetOf(this)->Owner = nullptr; }

QLineEdit* ComboBox::NativeEdit() const { return WidgetOf(this)->lineEdit(); }

QString ComboBox::Text() const { return NativeEdit()->text(); }

void ComboBox::SetText(const QString& text) { NativeEdit()->setText(text); }

qint64 ComboBox::SelectionStart() const
{
    const QLineEdit* edit = NativeEdit();
    // Without a selection the start is the cursor position, and the length is 0.
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

qint64 ComboBox::SelectionLength() const
{
    const QLineEdit* edit = NativeEdit();
    return edit->hasSelectedText() ? edit->selectionLength() : 0;
}

void ComboBox::SetSelectionStart(qint64 value)
{
    // Clamped to the text: 10 on a 4-character text puts the cursor at 4.
    NativeEdit()->setCursorPosition(int(qBound<qint64>(0, value, Text().size())));
}

void ComboBox::SetSelectionLength(qint64 value)
{
    const qint64 start = SelectionStart();
    // Clamped to what lies after the start: on "hello" with start 3, asking 10 selects 2; a length
    // of 0 only places the cursor, dropping any selection.
    const int length = int(qBound<qint64>(0, value, Text().size() - start));
    if (length == 0)
        NativeEdit()->setCursorPosition(int(start));
    else
        NativeEdit()->setSelection(int(start), length);
}

void ComboBox::SetFocus()
{
    NativeWidget()->setFocus(Qt::OtherFocusReason);
    // Raised here at once; _FocusIn's flag drops the repeat if Qt's focus event reports it too.
    _FocusIn();
}

bool ComboBox::_MousePressed(int x, int y, bool contextual)
{
    // mContextual is true only while Event_MouseDown runs for a right press, and false again
    // before this returns.
    mContextual = contextual;
    const bool taken = Event_MouseDown(x, y);
    mContextual = false;
    return taken;
}

void ComboBox::_FocusIn()
{
    if (mFocused) return;
    mFocused = true;
    Event_GotFocus();
}

void ComboBox::_FocusOut()
{
    if (!mFocused) return;
    mFocused = false;
    Event_LostFocus();
}

void ComboBox::_ContextualClick(int x, int y)
{
    MenuItemPtr base = MenuItem::Create();
    // An empty menu is built; when the hook answers false nothing shows, otherwise the chosen
    // item, if any, goes to Event_ContextualMenuAction.
    if (!Event_ConstructContextualMenu(base, x, y)) return;
    if (MenuItemPtr chosen = PopUpMenu(base)) Event_ContextualMenuAction(chosen);
}
