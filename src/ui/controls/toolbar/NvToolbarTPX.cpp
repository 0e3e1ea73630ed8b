#include "ui/controls/toolbar/NvToolbarTPX.h"

void NvToolbarTPX::AddItemTPX(CrossToolbarTPX*, const CrossToolbarItemTPX& item)
{
    auto button = std::make_shared<ToolbarButton>();
    button->SetName(item.Identifier);
    // The item's caption is shown as written, so a "&" is not taken for a mnemonic.
    button->SetCaption(QString(item.Caption).replace(QLatin1Char('&'), QLatin1String("&&")));
    button->SetTag(item.Tag);
    // Always the 1x picture here; a highlight change picks by the toolbar's scaling.
    if (item.Icon) button->SetIcon(item.Icon->Pic);
    // This platform's buttons have no pressed state of their own: a toggle is a push button.
    button->SetButtonStyle(item.Style == ToolbarButton::ToggleButton ? ToolbarButton::PushButton : item.Style);
    if (button->ButtonStyle() == ToolbarButton::ToggleButton) button->SetPressed(item.Pressed);
    button->SetEnabled(item.Enabled);
    AddButton(button);
}

PicturePtr NvToolbarTPX::CreateImageTPX(double scale, const CrossToolbarItemTPX& item) const
{
    const PictureTPXPtr& pair = item.Highlighted && item.SelectedIcon ? item.SelectedIcon : item.Icon;
    if (!pair) return nullptr;
    return scale > 1.0 ? pair->Pic2x : pair->Pic;
}

void NvToolbarTPX::Event_Action(ToolItem* item)
{
    if (ButtonInterface && item) ButtonInterface->ButtonPressed(item->Name());
}

void NvToolbarTPX::Event_DropDownMenuAction(ToolItem* item, const MenuItemPtr& hitItem)
{
    if (ButtonInterface) ButtonInterface->DropDownMenuAction(item, hitItem);
}
