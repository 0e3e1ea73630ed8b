/*
 * Keeps one plain child widget per page inside the panel's native widget, each sized to fill the
 * panel, and shows only the page matching mValue. AddControlOnPage makes a control through the
 * container, then _PlaceOnPage moves its native widget onto the chosen page and records the
 * pairing in mPageOf, which PageOf searches. SetValue and _SizeChanged keep the pages' visibility
 * and size in step with the selection and the panel.
 */
#include "platform/gui/PagePanel.h"

#include "platform/gui/detail/NativeWidget.h"
#include "platform/runtime/Exceptions.h"

#include <QWidget>

PagePanel::PagePanel(Window* owner, int pageCount) : ContainerControl(owner)
{
    for (int i = 0; i < pageCount; ++i) {
        // Page 0 starts visible and the rest hidden, matching mValue's starting value of 0.
        auto* page = new QWidget(NativeWidget());
        page->setGeometry(0, 0, Width(), Height());
        page->setVisible(i == 0);
        mPages.push_back(page);
    }
}

void PagePanel::CheckPage(int page) const
{
    if (page < 0 || page >= PageCount())
        throw OutOfBoundsException(QStringLiteral("The page panel has no page %1").arg(page));
}

void PagePanel::SetValue(int page)
{
    CheckPage(page);
    mValue = page;
    // Every page is toggled, so only the selected one is left visible.
    for (int i = 0; i < PageCount(); ++i) mPages[i]->setVisible(i == page);
}

void PagePanel::_PlaceOnPage(Control* control, int page)
{
    // The pairing is recorded even when the control has no native widget, so PageOf still answers
    // for it.
    mPageOf.emplace_back(control, page);
    QWidget* widget = NativeWidgetOf(control);
    if (!widget) return;
    // Visible is read before reparenting because setParent hides a widget in Qt; setVisible
    // afterwards restores the control's own state.
    const bool visible = control->Visible();
    widget->setParent(mPages[page]);
    // Negative sizes are clamped to 0 for the native geometry.
    widget->setGeometry(control->Left(), control->Top(), std::max(0, control->Width()), std::max(0, control->Height()));
    widget->setVisible(visible);
}

int PagePanel::PageOf(const Control* control) const
{
    for (const auto& [c, page] : mPageOf)
        if (c == control) return page;
    // A control never placed on a page is not in mPageOf.
    return -1;
}

void PagePanel::_SizeChanged(int oldWidth, int oldHeight, bool live)
{
    for (QWidget* page : mPages) page->setGeometry(0, 0, Width(), Height());
    ContainerControl::_SizeChanged(oldWidth, oldHeight, live);
}
