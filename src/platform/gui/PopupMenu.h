#pragma once
// The framework's popup menu: a closed list of rows, each with a text and a
// tag, of which one (or none, -1) is selected. Change is raised whenever the
// selected row changes, by the user or by code.
#include "platform/gui/Control.h"
#include "platform/values/Variant.h"

#include <QObject>

#include <functional>
#include <vector>

class QComboBox;

class PopupMenu : public Control {
public:
    explicit PopupMenu(Window* owner);

    void AddRow(const QString& text);
    void RemoveAllRows();
    int RowCount() const;
    // OutOfBoundsException for a row that does not exist.
    QString RowValueAt(int index) const;
    Variant RowTagAt(int index) const;
    void SetRowTagAt(int index, const Variant& tag);

    int SelectedRowIndex() const;
    // -1 selects no row; OutOfBoundsException outside -1 .. RowCount - 1.
    void SetSelectedRowIndex(int index);

    std::function<void()> Change;
    virtual void Event_Change();

    QComboBox* NativeComboBox() const;

protected:
    // For the combo box, whose list comes with an editable text.
    PopupMenu(Window* owner, QComboBox* widget);

private:
    void CheckRow(int index) const;
    void Connect();

    std::vector<Variant> mTags;

protected:
    // The receiver of the widget's signals, gone before the widget is hidden.
    QObject* SignalContext() { return &mSignalContext; }

private:
    QObject mSignalContext;
};
