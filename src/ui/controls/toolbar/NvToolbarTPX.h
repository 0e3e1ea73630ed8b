#pragma once
// The visible toolbar of a window on this platform: the framework's toolbar
// with the operations that make native buttons of the library's items, and
// the link back to the toolbar front that receives its clicks.
#include "platform/gui/Toolbar.h"
#include "ui/controls/toolbar/ButtonInterfaceTPX.h"
#include "ui/controls/toolbar/CrossToolbarItemTPX.h"

class CrossToolbarTPX;

class NvToolbarTPX : public Toolbar {
public:
    using Toolbar::Toolbar;

    // The front that receives clicks; set by its CreateToolbar before the first button exists.
    ButtonInterfaceTPX* ButtonInterface = nullptr;

    // Makes, configures and appends the native button of the item. The front
    // is not needed on this platform.
    void AddItemTPX(CrossToolbarTPX* front, const CrossToolbarItemTPX& item);
    // The picture the item's button shows for its present highlight: the
    // selected icon while highlighted (when it has one), else the icon; the
    // 2x half above scale 1. None when the item has no such icon.
    PicturePtr CreateImageTPX(double scale, const CrossToolbarItemTPX& item) const;

    void Event_Action(ToolItem* item) override;
    void Event_DropDownMenuAction(ToolItem* item, const MenuItemPtr& hitItem) override;
};
