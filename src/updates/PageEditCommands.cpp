/*
 * Registers Edit handlers on the view: Clear returns false, while Copy and Select All act and
 * return true; these hold a reference, so the view must outlive them.
 */
#include "updates/PageEditCommands.h"

#include "platform/gui/HTMLViewer.h"

void AddPageEditCommands(HTMLViewer& view)
{
    view.AddMenuHandler(QStringLiteral("EditClear"), [] { return false; });
    view.AddMenuHandler(QStringLiteral("EditCopy"), [&view] {
        view.Copy();
        return true;
    });
    view.AddMenuHandler(QStringLiteral("EditSelectAll"), [&view] {
        view.SelectAll();
        return true;
    });
}
