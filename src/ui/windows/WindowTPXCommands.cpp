// The standard Window, File and View commands, and their enabling for the
// frontmost window.
#include "ui/windows/WindowTPX.h"

#include "app/MenuAccessors.h"
#include "ui/windows/WindowToolbarInterface.h"

void WindowTPX::AddMenuHandlers()
{
    using Handler = bool (WindowTPX::*)();
    // Ties each menu item name to the operation that carries it out; the order of the rows does
    // not matter.
    static const struct {
        const char* name;
        Handler handler;
    } table[] = {
        {"WindowMinimize", &WindowTPX::_WindowMinimize_Action},
        {"WindowZoom", &WindowTPX::_WindowZoom_Action},
        {"FileClose", &WindowTPX::_FileClose_Action},
        {"ViewHideShowToolbar", &WindowTPX::_ViewHideShowToolbar_Action},
        {"ViewCustomizeToolbar", &WindowTPX::_ViewCustomizeToolbar_Action},
        {"ToolbarViewIcons", &WindowTPX::_ToolbarViewIcons_Action},
        {"ToolbarViewText", &WindowTPX::_ToolbarViewText_Action},
        {"ToolbarViewIconsText", &WindowTPX::_ToolbarViewIconsText_Action},
        {"ToolbarViewSmall", &WindowTPX::_ToolbarViewSmall_Action},
    };
    // Bound to the virtual operation, so a concrete window's override is the one called.
    for (const auto& row : table) {
        const Handler handler = row.handler;
        AddMenuHandler(QString::fromLatin1(row.name), [this, handler] { return (this->*handler)(); });
    }
}

void WindowTPX::Event_EnableMenuItems()
{
    // Items are only ever enabled here, never disabled, and each only when the window has the
    // matching button.
    if (HasMinimizeButton())
        if (MenuItemPtr item = WindowMinimize()) item->Enable();
    if (HasMaximizeButton())
        if (MenuItemPtr item = WindowZoom()) item->Enable();
    if (CloseButton())
        if (MenuItemPtr item = FileClose()) item->Enable();
    // The caption follows mIsMaximized even without a maximise button: after a Maximize event it
    // reads "Restore" until the next Restore event.
    if (MenuItemPtr zoom = WindowZoom())
        zoom->SetText(IsMaximizedTPX() ? QStringLiteral("Restore") : QStringLiteral("Maximize"));
    // The toolbar's view modes and customisation do not exist on this platform:
    // the first pass takes their items out of the menu bar for the rest of the run.
    if (MenuItemPtr item = ViewCustomizeToolbar()) ViewMenu()->Remove(item);
    if (MenuItemPtr item = ViewToolbarView()) ViewMenu()->Remove(item);
    // None of the four view items is ever checked on this platform; an accessor that returns none
    // is skipped.
    for (const MenuItemPtr& item : {ToolbarViewIcons(), ToolbarViewIconsText(), ToolbarViewText(), ToolbarViewSmall()})
        if (item) item->SetChecked(false);
    if (WindowToolbarInterface* toolbar = GetToolbarTPX()) {
        // Unlike the other items, this one is used without a check for none, so the menu bar must
        // hold it whenever the window has a toolbar.
        MenuItemPtr showHide = ViewHideShowToolbar();
        showHide->SetText(toolbar->ToolbarVisible() ? QStringLiteral("Hide Toolbar") : QStringLiteral("Show Toolbar"));
        showHide->Enable();
    }
    // Runs last, so a concrete window can change any caption or state set above.
    OnEnableMenuItems();
}

bool WindowTPX::_WindowMinimize_Action()
{
    MinimizeTPX();
    return true;
}

bool WindowTPX::_WindowZoom_Action()
{
    // Chooses by mIsMaximized, which only the Maximize and Restore events change.
    if (IsMaximizedTPX())
        Restore();
    else
        MaximizeTPX();
    return true;
}

bool WindowTPX::_FileClose_Action()
{
    // Answers True whether or not the window actually closes.
    Close();
    return true;
}

bool WindowTPX::_ViewHideShowToolbar_Action()
{
    if (WindowToolbarInterface* toolbar = GetToolbarTPX()) toolbar->SetToolbarVisible(!toolbar->ToolbarVisible());
    return true;
}

bool WindowTPX::_ViewCustomizeToolbar_Action()
{
    if (WindowToolbarInterface* toolbar = GetToolbarTPX()) toolbar->ShowCustomizationSheet();
    return true;
}

bool WindowTPX::_ToolbarViewIcons_Action()
{
    // The mode numbers match those in WindowPrefs: 1 icons and text, 2 icons, 3 text.
    if (WindowToolbarInterface* toolbar = GetToolbarTPX()) toolbar->SetViewMode(2);
    return true;
}

bool WindowTPX::_ToolbarViewText_Action()
{
    if (WindowToolbarInterface* toolbar = GetToolbarTPX()) toolbar->SetViewMode(3);
    return true;
}

bool WindowTPX::_ToolbarViewIconsText_Action()
{
    if (WindowToolbarInterface* toolbar = GetToolbarTPX()) toolbar->SetViewMode(1);
    return true;
}

bool WindowTPX::_ToolbarViewSmall_Action()
{
    // Toggles between sizes 2 and 1: any size other than 2, including 0, becomes 2.
    if (WindowToolbarInterface* toolbar = GetToolbarTPX()) toolbar->SetViewSize(toolbar->ViewSize() == 2 ? 1 : 2);
    return true;
}
