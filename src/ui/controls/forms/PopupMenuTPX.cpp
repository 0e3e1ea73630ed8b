/*
 * Adds tagged rows to the framework popup menu and selects a row by value. SetPopupSelectionTPX
 * looks up the value with FindRow, then either looks up the fallback value or uses the fallback as
 * a row index. Icons are accepted and ignored.
 */
#include "ui/controls/forms/PopupMenuTPX.h"

#include "ui/controls/forms/TextHistory.h"

#include <algorithm>
#include <climits>

PopupMenuTPX::PopupMenuTPX(Window* owner) : PopupMenu(owner) {}

void PopupMenuTPX::AddRowWithTagTPX(const QString& text, const Variant& tag, const PictureTPXPtr&,
                                    bool escapeAmpersands)
{
    QString row = text;
    // Doubling each "&" makes it show as a literal character.
    if (escapeAmpersands) row.replace(QStringLiteral("&"), QStringLiteral("&&"));
    AddRow(row);
    // The tag goes on the row just appended, which is the last one.
    SetRowTagAt(RowCount() - 1, tag);
}

int PopupMenuTPX::FindRow(const Variant& value, bool byTag, bool eitherNumeric) const
{
    for (int i = 0; i < RowCount(); ++i) {
        if (byTag) {
            const Variant tag = RowTagAt(i);
            // With eitherNumeric, a tag is compared as a number when either the tag or the value
            // is numeric. Otherwise both must be numeric, and anything else is compared as a
            // variant.
            const bool numeric = eitherNumeric ? (tag.IsNumeric() || value.IsNumeric())
                                               : (tag.IsNumeric() && value.IsNumeric());
            if (numeric ? tag.DoubleValue() == value.DoubleValue() : tag == value) return i;
        } else if (SameText(RowValueAt(i), value.StringValue())) {
            return i;
        }
    }
    return -1;
}

void PopupMenuTPX::SetPopupSelectionTPX(const Variant& value, bool byTag, const Variant& fallback, bool fallbackIsValue)
{
    // The value is looked up with the looser numeric rule; a fallback value uses the stricter one.
    if (const int row = FindRow(value, byTag, true); row >= 0) {
        SetSelectedRowIndex(row);
        return;
    }
    if (fallbackIsValue) {
        // A fallback value that matches no row selects -1.
        SetSelectedRowIndex(FindRow(fallback, byTag, false));
        return;
    }
    const qint64 index = fallback.Int64Value();
    // Clamped, not cut: an index past the int range must still fail the
    // range check rather than wrap onto a row.
    SetSelectedRowIndex(index == -2 ? -1 : int(std::clamp<qint64>(index, INT_MIN, INT_MAX)));
}

// Both arguments are ignored.
void PopupMenuTPX::SetPopMenuIconTPX(int, const std::shared_ptr<NSImageMBS>&) {}
