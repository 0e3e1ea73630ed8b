/*
 * Builds the popup menu on a QComboBox and keeps a parallel vector of tags, mTags, that grows with
 * AddRow and empties with RemoveAllRows, so tag i belongs to row i. The widget's
 * currentIndexChanged signal goes through RuntimeCall into Event_Change, which calls the Change
 * callback when one is set.
 */
#include "platform/gui/PopupMenu.h"

#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Runtime.h"

#include <QComboBox>

PopupMenu::PopupMenu(Window* owner) : PopupMenu(owner, new QComboBox) {}

PopupMenu::PopupMenu(Window* owner, QComboBox* widget) : Control(owner, widget) { Connect(); }

void PopupMenu::Connect()
{
    // Tying the connection to SignalContext ends it when that member is destroyed.
    QObject::connect(NativeComboBox(), &QComboBox::currentIndexChanged, SignalContext(),
                     [this] { RuntimeCall([this] { Event_Change(); }); });
}

QComboBox* PopupMenu::NativeComboBox() const { return static_cast<QComboBox*>(NativeWidget()); }

void PopupMenu::AddRow(const QString& text)
{
    mTags.emplace_back();
    // A closed list starts with no row selected, whatever Qt would choose.
    const QSignalBlocker block(NativeComboBox());
    const int selected = NativeComboBox()->currentIndex();
    const QString editText = NativeComboBox()->currentText();
    NativeComboBox()->addItem(text);
    NativeComboBox()->setCurrentIndex(selected);
    // Restoring the index can alter an editable box's text, so the text it had is put back.
    if (NativeComboBox()->isEditable()) NativeComboBox()->setEditText(editText);
}

void PopupMenu::RemoveAllRows()
{
    mTags.clear();
    NativeComboBox()->clear();
}

int PopupMenu::RowCount() const { return NativeComboBox()->count(); }

void PopupMenu::CheckRow(int index) const
{
    if (index < 0 || index >= RowCount())
        throw OutOfBoundsException(QStringLiteral("Row %1 is out of bounds").arg(index));
}

QString PopupMenu::RowValueAt(int index) const
{
    CheckRow(index);
    return NativeComboBox()->itemText(index);
}

Variant PopupMenu::RowTagAt(int index) const
{
    CheckRow(index);
    return mTags[size_t(index)];
}

void PopupMenu::SetRowTagAt(int index, const Variant& tag)
{
    CheckRow(index);
    mTags[size_t(index)] = tag;
}

int PopupMenu::SelectedRowIndex() const { return NativeComboBox()->currentIndex(); }

void PopupMenu::SetSelectedRowIndex(int index)
{
    // -1 skips the check, so it clears the selection even when the list is empty.
    if (index != -1) CheckRow(index);
    NativeComboBox()->setCurrentIndex(index);
}

void PopupMenu::Event_Change()
{
    if (Change) Change();
}
