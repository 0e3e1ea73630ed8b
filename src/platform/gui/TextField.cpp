/*
 * Builds the framework's text field on a QLineEdit wrapped in TextWidgetBridge. Reads go straight
 * to the widget. Every change made by code runs through ChangeByCode, so the widget's signals
 * during it are dropped and the events are raised once afterwards. The constructor routes three
 * widget signals to the _Native entry points, and the destructor clears the bridge's Owner. The
 * setters for colour, focus ring, tabs, alignment and scroll position also keep their value in a
 * member for the matching getter.
 */
#include "platform/gui/TextField.h"

#include "platform/gui/detail/NativeWidget.h"
#include "platform/gui/detail/TextWidgetBridge.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QPalette>

namespace {

using FieldWidget = TextWidgetBridge<QLineEdit>;

// The static_cast relies on the widget being the FieldWidget that the constructor created.
FieldWidget* WidgetOf(const TextField* field) { return static_cast<FieldWidget*>(NativeWidgetOf(field)); }

} // namespace

TextField::TextField(Window* owner) : TextControl(owner, new FieldWidget)
{
    FieldWidget* widget = WidgetOf(this);
    widget->Owner = this;
    // With SignalContext as the receiver, Qt drops these connections once mSignalContext is
    // destroyed.
    QObject::connect(widget, &QLineEdit::textChanged, SignalContext(),
                     [this] { RuntimeCall([this] { _NativeTextChanged(); }); });
    QObject::connect(widget, &QLineEdit::selectionChanged, SignalContext(),
                     [this] { RuntimeCall([this] { _NativeSelectionChanged(); }); });
    // A caret move with nothing selected emits no selectionChanged, so this signal is what reports
    // it.
    QObject::connect(widget, &QLineEdit::cursorPositionChanged, SignalContext(),
                     [this] { RuntimeCall([this] { _NativeSelectionChanged(); }); });
}

// The widget outlives the field for a moment (it is hidden, then deleted
// later); it reports nothing more.
TextField::~TextField() { WidgetOf(this)->Owner = nullptr; }

QLineEdit* TextField::NativeField() const { return WidgetOf(this); }

QString TextField::Text() const { return NativeField()->text(); }

void TextField::SetText(const QString& text)
{
    ChangeByCode([&] { NativeField()->setText(text); });
}

qint64 TextField::SelectionStart() const
{
    const QLineEdit* field = NativeField();
    // QLineEdit gives -1 as selectionStart when nothing is selected, so the caret is used in that
    // case.
    return field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
}

qint64 TextField::SelectionLength() const
{
    const QLineEdit* field = NativeField();
    return field->hasSelectedText() ? field->selectionLength() : 0;
}

void TextField::SetSelectionStart(qint64 value)
{
    // The value is clamped to the text: on "hello", -4 becomes 0 and 99 becomes 5.
    const int position = int(qBound<qint64>(0, value, Text().size()));
    ChangeByCode([&] { NativeField()->setCursorPosition(position); });
}

void TextField::SetSelectionLength(qint64 value)
{
    const qint64 start = SelectionStart();
    // Example: on "hello" with the caret at 3, a value of 10 clamps to 2 and selects "lo"; a
    // negative value becomes 0.
    const int length = int(qBound<qint64>(0, value, Text().size() - start));
    ChangeByCode([&] {
        // A zero length clears any selection and leaves the caret at the start.
        if (length == 0)
            NativeField()->setCursorPosition(int(start));
        else
            NativeField()->setSelection(int(start), length);
    });
}

void TextField::SetSelectedText(const QString& text)
{
    // QLineEdit::insert deletes the selected text first, so this replaces the selection.
    ChangeByCode([&] { NativeField()->insert(text); });
}

void TextField::SelectAll()
{
    ChangeByCode([&] { NativeField()->selectAll(); });
}

bool TextField::ReadOnly() const { return NativeField()->isReadOnly(); }

void TextField::SetReadOnly(bool value) { NativeField()->setReadOnly(value); }

bool TextField::Password() const { return NativeField()->echoMode() == QLineEdit::Password; }

void TextField::SetPassword(bool value) { NativeField()->setEchoMode(value ? QLineEdit::Password : QLineEdit::Normal); }

void TextField::SetAllowFocusRing(bool value)
{
    mAllowFocusRing = value;
    // This attribute has an effect only on macOS.
    NativeField()->setAttribute(Qt::WA_MacShowFocusRect, value);
}

void TextField::SetTextColor(const QColor& color)
{
    mTextColor = color;
    // Only the Text role of a copy of the palette changes; every other role stays as it was.
    QPalette palette = NativeField()->palette();
    palette.setColor(QPalette::Text, color);
    NativeField()->setPalette(palette);
}

bool TextField::Underline() const { return NativeField()->font().underline(); }

void TextField::SetUnderline(bool value)
{
    QFont font = NativeField()->font();
    font.setUnderline(value);
    NativeField()->setFont(font);
}

void TextField::SetScrollPositionX(qint64 value)
{
    mScrollPositionX = value;
    // QLineEdit has no scroll offset of its own to set; it follows the caret.
}

void TextField::SetAcceptTabs(bool value)
{
    mAcceptTabs = value;
    WidgetOf(this)->AcceptTabs = value;
}

void TextField::SetAlignment(int value)
{
    mAlignment = value;
    // 2 centres and 3 aligns right; 0, 1 and any other value align left.
    Qt::Alignment horizontal = value == 2 ? Qt::AlignHCenter : value == 3 ? Qt::AlignRight : Qt::AlignLeft;
    NativeField()->setAlignment(horizontal | Qt::AlignVCenter);
}

// The point is in the field's own coordinates.
qint64 TextField::CharacterPosition(int x, int y) const { return NativeField()->cursorPositionAt(QPoint(x, y)); }

QString TextField::Hint() const { return NativeField()->placeholderText(); }

void TextField::SetHint(const QString& hint) { NativeField()->setPlaceholderText(hint); }

int TextField::MaximumCharacterCount() const
{
    const int count = NativeField()->maxLength();
    return count == 32767 ? 0 : count; // Qt's own "no limit"
}

// A count of 0 or less stores 32767, which MaximumCharacterCount reads back as 0.
void TextField::SetMaximumCharacterCount(int count) { NativeField()->setMaxLength(count > 0 ? count : 32767); }

void TextField::SetDigitMask(const QString& mask)
{
    // An empty mask removes the validator, so any text can be typed again.
    if (mask.isEmpty()) {
        NativeField()->setValidator(nullptr);
        return;
    }
    // Only the mask's length counts: "###" gives \d{0,3}, which accepts up to three digits. The
    // validator's parent is the field, which deletes it.
    const QRegularExpression digits(QStringLiteral("\\d{0,%1}").arg(mask.size()));
    NativeField()->setValidator(new QRegularExpressionValidator(digits, NativeField()));
}
