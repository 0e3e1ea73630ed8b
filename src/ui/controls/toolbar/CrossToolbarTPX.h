#pragma once
// The toolbar as a window's code sees it on every platform: a control without
// a face of its own, placed beside its platform back end. The window describes
// its buttons once (CreateToolbar), receives clicks as Action, fills the menu
// of a drop-down button on demand and changes buttons by their identifier.
// Identifiers are compared with letter case ignored.
//
// On this platform the back end is NvToolbarTPX; the toolbar's view modes,
// view sizes and customisation do not exist, and each read or assignment of
// a view mode or size writes a debug-log line.
#include "platform/gui/Control.h"
#include "ui/controls/toolbar/ButtonInterfaceTPX.h"
#include "ui/controls/toolbar/CrossToolbarItemTPX.h"
#include "ui/windows/WindowToolbarInterface.h"

#include <functional>
#include <vector>

class NvToolbarTPX;
// The back end of another platform's builds; never made on this one.
class NSToolbarTPX;
class NSToolbarItemTPX;

class CrossToolbarTPX : public Control, public ButtonInterfaceTPX, public WindowToolbarInterface {
public:
    explicit CrossToolbarTPX(Window* owner);

    NvToolbarTPX* xWinToolbar = nullptr;
    NSToolbarTPX* xMacToolbar = nullptr;
    // Every item handed to CreateToolbar, in that order.
    std::vector<CrossToolbarItemTPXPtr> xItems;
    // Above 1, a highlight change gives the buttons their 2x pictures.
    qint64 Scaling = 0;

    // Binds the back end, has it make a button of each item and sets its
    // visibility. The identifier, the two flags, the view mode and the view
    // size are not used on this platform.
    void CreateToolbar(NvToolbarTPX* toolbar, const QString& identifier, bool flag1, bool flag2, qint64 viewMode,
                       qint64 viewSize, bool visible, const std::vector<CrossToolbarItemTPXPtr>& items);

    // ButtonInterfaceTPX: the back end's reports.
    void ButtonPressed(const QString& identifier) override;
    void DropDownMenuAction(ToolItem* item, const MenuItemPtr& menuItem) override;

    // Changes of the native buttons by identifier; the items keep the values
    // they were made with. Without a back end they do nothing and answer
    // empty; a name that no button carries is logged.
    void SetButtonEnabled(const QString& identifier, bool value);
    void SetButtonCaption(const QString& identifier, const QString& caption);
    QString GetButtonCaption(const QString& identifier);
    // Presses the toggle button of the identifier and releases every other
    // one, whatever the value.
    void SetButtonPushed(const QString& identifier, bool value);
    bool GetButtonPushed(const QString& identifier);
    // Makes the item of the identifier the highlighted one and refreshes
    // every button's picture, whatever the value.
    void SetButtonHighlighted(const QString& identifier, bool value);

    // The first item of the identifier, or none.
    CrossToolbarItemTPXPtr GetToolbarItemCross(const QString& identifier) const;
    // The other platform's item: always none here.
    NSToolbarItemTPX* GetToolbarItemMac(const QString& identifier) const;

    // WindowToolbarInterface: the back end's visibility.
    bool ToolbarVisible() const override;
    void SetToolbarVisible(bool value) override;
    bool IsCustomizable() const { return false; }
    void ShowCustomizationSheet() override {}
    qint64 ViewMode() override;
    void SetViewMode(qint64 value) override;
    qint64 ViewSize() override;
    void SetViewSize(qint64 value) override;

    // Events raised to the window that places the toolbar.
    std::function<void(const CrossToolbarItemTPXPtr& item)> Action;
    std::function<void(const CrossToolbarItemTPXPtr& item, const MenuItemPtr& menuItem)> DropDownMenuActionEvent;
    std::function<void()> RequestToolbarDetails;
    std::function<void()> Open;
    // The owner fills the menu of a drop-down item, or puts another in its place.
    std::function<void(const CrossToolbarItemTPXPtr& item, MenuItemPtr& menu)> CreateMenuForItem;
    std::function<void()> Close;

    void Event_Open() override;
    void Event_Close() override;
};
