/*
 * Connects a window's toolbar description to the native toolbar. CreateToolbar stores the items
 * and has NvToolbarTPX build a button for each, after making itself the back end's ButtonInterface
 * so that clicks come back to ButtonPressed and DropDownMenuAction. Those reports are matched to
 * items by identifier, ignoring letter case, and raised to the window's Action, CreateMenuForItem
 * and DropDownMenuActionEvent handlers. The setters and getters act on native buttons found by
 * name, while the highlight state lives on the items and the back end turns it into pictures.
 * Nothing acts on buttons until CreateToolbar binds a non-null back end.
 */
#include "ui/controls/toolbar/CrossToolbarTPX.h"

#include "platform/gui/MenuPopUp.h"
#include "platform/runtime/DebugLog.h"
#include "ui/controls/toolbar/NvToolbarTPX.h"

namespace {

// Every identifier match goes through this, so "Save" and "SAVE" name the same button.
bool SameIdentifier(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

void LogNotFound(const char* operation, const QString& identifier)
{
    // Writes one debug line, for example "Failed to SetButtonEnabled with name: Save".
    System::DebugLog(QStringLiteral("Failed to %1 with name: %2").arg(QLatin1String(operation), identifier));
}

// Applies the change to every native button of the name; answers whether there was one.
bool SetEveryButtonNamed(NvToolbarTPX& toolbar, const QString& identifier,
                         const std::function<void(ToolbarButton&)>& change)
{
    bool found = false;
    // The loop does not stop at the first match, so every button sharing the name gets the change;
    // null slots are skipped.
    for (int i = 0; i < toolbar.Count(); ++i) {
        ToolbarButtonPtr button = toolbar.ButtonAt(i);
        if (!button || !SameIdentifier(button->Name(), identifier)) continue;
        change(*button);
        found = true;
    }
    return found;
}

} // namespace

CrossToolbarTPX::CrossToolbarTPX(Window* owner) : Control(owner, nullptr) {}

void CrossToolbarTPX::CreateToolbar(NvToolbarTPX* toolbar, const QString&, bool, bool, qint64, qint64, bool visible,
                                    const std::vector<CrossToolbarItemTPXPtr>& items)
{
    // The back end is stored even when null, which unbinds an earlier one; with no back end the
    // items are not kept either.
    xWinToolbar = toolbar;
    if (!xWinToolbar) return;
    // This is set before any button exists so that the first click already reaches ButtonPressed.
    xWinToolbar->ButtonInterface = this;
    for (size_t i = 0; i < items.size(); ++i) {
        xWinToolbar->AddItemTPX(this, *items[i]);
        // xItems is appended to, not replaced, and keeps the items' order; lookups by identifier
        // return the earliest match.
        xItems.push_back(items[i]);
    }
    xWinToolbar->SetVisible(visible);
}

void CrossToolbarTPX::ButtonPressed(const QString& identifier)
{
    CrossToolbarItemTPXPtr found;
    for (const CrossToolbarItemTPXPtr& item : xItems) {
        if (!SameIdentifier(item->Identifier, identifier)) continue;
        found = item;
        if (item->Style != ToolbarButton::DropDown) continue;
        // A drop-down item gets a fresh menu that the owner may fill or replace in
        // CreateMenuForItem. A chosen entry goes to DropDownMenuActionEvent, and Action is never
        // raised for a drop-down click.
        MenuItemPtr menu = MenuItem::Create();
        if (CreateMenuForItem) CreateMenuForItem(item, menu);
        // A null answer from the pop-up raises nothing.
        if (MenuItemPtr chosen = PopUpMenu(menu))
            if (DropDownMenuActionEvent) DropDownMenuActionEvent(item, chosen);
        return;
    }
    // A click for a name that no item carries has nothing to report: the
    // owner's handler would find no item to read.
    if (found && Action) Action(found);
}

void CrossToolbarTPX::DropDownMenuAction(ToolItem* item, const MenuItemPtr& menuItem)
{
    // This is reached from the back end's Event_DropDownMenuAction; the native item's name is the
    // identifier AddItemTPX gave it.
    if (!xWinToolbar || !item) return;
    if (CrossToolbarItemTPXPtr found = GetToolbarItemCross(item->Name()))
        if (DropDownMenuActionEvent) DropDownMenuActionEvent(found, menuItem);
}

void CrossToolbarTPX::SetButtonEnabled(const QString& identifier, bool value)
{
    if (!xWinToolbar) return;
    if (!SetEveryButtonNamed(*xWinToolbar, identifier, [value](ToolbarButton& b) { b.SetEnabled(value); }))
        LogNotFound("SetButtonEnabled", identifier);
}

void CrossToolbarTPX::SetButtonCaption(const QString& identifier, const QString& caption)
{
    if (!xWinToolbar) return;
    if (!SetEveryButtonNamed(*xWinToolbar, identifier, [&caption](ToolbarButton& b) { b.SetCaption(caption); }))
        LogNotFound("SetButtonCaption", identifier);
}

// This answers the first button with the name; an unknown name or a missing back end gives an
// empty string.
QString CrossToolbarTPX::GetButtonCaption(const QString& identifier)
{
    if (!xWinToolbar) return QString();
    for (int i = 0; i < xWinToolbar->Count(); ++i) {
        ToolbarButtonPtr button = xWinToolbar->ButtonAt(i);
        if (button && SameIdentifier(button->Name(), identifier)) return button->Caption();
    }
    LogNotFound("GetButtonCaption", identifier);
    return QString();
}

void CrossToolbarTPX::SetButtonPushed(const QString& identifier, bool)
{
    if (!xWinToolbar) return;
    bool found = false;
    // Radio-style: each toggle item's button is pressed only when its identifier matches, so one
    // is pressed and the rest are released. Buttons whose item is not a toggle are left untouched.
    for (int i = 0; i < xWinToolbar->Count(); ++i) {
        ToolbarButtonPtr button = xWinToolbar->ButtonAt(i);
        if (!button) continue;
        CrossToolbarItemTPXPtr item = GetToolbarItemCross(button->Name());
        if (!item || item->Style != ToolbarButton::ToggleButton) continue;
        const bool pushed = SameIdentifier(item->Identifier, identifier);
        button->SetPressed(pushed);
        found = found || pushed;
    }
    if (!found) LogNotFound("SetButtonPushed", identifier);
}

bool CrossToolbarTPX::GetButtonPushed(const QString& identifier)
{
    if (!xWinToolbar) return false;
    for (int i = 0; i < xWinToolbar->Count(); ++i) {
        ToolbarButtonPtr button = xWinToolbar->ButtonAt(i);
        if (!button) continue;
        // Only toggle buttons have a pressed state to read; none keeps that style here.
        if (button->ButtonStyle() != ToolbarButton::ToggleButton) return false;
        if (SameIdentifier(button->Name(), identifier)) return button->Pressed();
    }
    LogNotFound("GetButtonPushed", identifier);
    return false;
}

void CrossToolbarTPX::SetButtonHighlighted(const QString& identifier, bool)
{
    // Every item's flag is rewritten, so each item with the identifier becomes highlighted and all
    // others are cleared, even when there is no back end.
    for (const CrossToolbarItemTPXPtr& item : xItems) item->Highlighted = SameIdentifier(item->Identifier, identifier);
    if (!xWinToolbar) return;
    bool found = false;
    for (int i = 0; i < xWinToolbar->Count(); ++i) {
        ToolbarButtonPtr button = xWinToolbar->ButtonAt(i);
        if (!button) continue;
        CrossToolbarItemTPXPtr item = GetToolbarItemCross(button->Name());
        if (!item) continue;
        // Every button with an item gets its picture rebuilt, not just the ones that changed. A
        // Scaling of 2 picks Pic2x, while 0 or 1 picks Pic.
        button->SetIcon(xWinToolbar->CreateImageTPX(double(Scaling), *item));
        found = true;
    }
    // found only means some button had an item, whether or not one carried the identifier.
    if (!found) LogNotFound("SetButtonHighlighted", identifier);
}

CrossToolbarItemTPXPtr CrossToolbarTPX::GetToolbarItemCross(const QString& identifier) const
{
    for (const CrossToolbarItemTPXPtr& item : xItems)
        if (SameIdentifier(item->Identifier, identifier)) return item;
    return nullptr;
}

NSToolbarItemTPX* CrossToolbarTPX::GetToolbarItemMac(const QString&) const { return nullptr; }

bool CrossToolbarTPX::ToolbarVisible() const { return xWinToolbar && xWinToolbar->Visible(); }

void CrossToolbarTPX::SetToolbarVisible(bool value)
{
    if (xWinToolbar) xWinToolbar->SetVisible(value);
}

qint64 CrossToolbarTPX::ViewMode()
{
    System::DebugLog(QStringLiteral("ViewMode is not supported on this platform."));
    return 0;
}

void CrossToolbarTPX::SetViewMode(qint64)
{
    System::DebugLog(QStringLiteral("ViewMode is not supported on this platform."));
}

qint64 CrossToolbarTPX::ViewSize()
{
    System::DebugLog(QStringLiteral("ViewSize is not supported on this platform."));
    return 0;
}

void CrossToolbarTPX::SetViewSize(qint64)
{
    System::DebugLog(QStringLiteral("ViewSize is not supported on this platform."));
}

void CrossToolbarTPX::Event_Open()
{
    // Open is raised before RequestToolbarDetails, so the owner's own setup runs first.
    if (Open) Open();
    if (RequestToolbarDetails) RequestToolbarDetails();
}

void CrossToolbarTPX::Event_Close()
{
    if (Close) Close();
}
