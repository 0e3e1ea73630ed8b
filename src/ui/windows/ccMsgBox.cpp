/*
 * Builds the message-box panel in code at a fixed 475 x 106. Each child is added, named, framed
 * and anchored through Place, and the two labels share one setup that differs only in font and
 * weight. The OK button's Action closes the window that finally holds the panel. On Open the panel
 * requires its host to be a WindowTPX, takes it out of the Window menu, and only then calls OnOpen
 * for subclasses.
 */
#include "ui/windows/ccMsgBox.h"

#include "platform/gui/Label.h"
#include "platform/gui/PushButton.h"
#include "platform/runtime/Exceptions.h"
#include "ui/graphics/ApplicationIconCanvas.h"
#include "ui/windows/ControlPlacement.h"
#include "ui/windows/WindowTPX.h"

namespace {

void SetUpLabel(Label& label, const char* fontName, bool bold, const char* text)
{
    label.SetFontName(QString::fromLatin1(fontName));
    label.SetFontSize(0);
    label.SetBold(bold);
    label.SetText(QString::fromLatin1(text));
    label.SetMultiline(true);
    label.SetSelectable(true);
    label.SetTextAlignment(0);
    label.SetTextColor(Qt::black);
}

} // namespace

ccMsgBox::ccMsgBox(Window* owner) : ContainerControl(owner)
{
    SetLeft(0);
    SetTop(0);
    SetWidth(475);
    SetHeight(106);

    mIcon = AddControl<ApplicationIconCanvas>();
    Place(*mIcon, "cvsAppIcon", {16, 15, 64, 64}, Anchor::TopLeft);

    mHeader = AddControl<Label>();
    Place(*mHeader, "lblHeader", {96, 15, 347, 17}, Anchor::TopAcross);
    SetUpLabel(*mHeader, "System", true, "lblHeader");

    mDescription = AddControl<Label>();
    Place(*mDescription, "lblDescription", {96, 40, 347, 14}, Anchor::TopAcross);
    SetUpLabel(*mDescription, "SmallSystem", false, "lblDescription");

    mDismiss = AddControl<PushButton>();
    Place(*mDismiss, "btnDismiss", {363, 66, 80, 20}, Anchor::TopRight);
    mDismiss->SetFontName(QStringLiteral("System"));
    mDismiss->SetCaption(QStringLiteral("OK"));
    mDismiss->SetDefault(true);
    mDismiss->SetCancel(false);
    // The handler captures this and mDismiss, so it relies on the panel still existing when the
    // button fires.
    mDismiss->Action = [this] { btnDismiss_Action(mDismiss); };
}

void ccMsgBox::btnDismiss_Action(PushButton*)
{
    // If the panel has no window, pressing OK does nothing.
    if (Window* window = TrueWindow()) window->Close();
}

void ccMsgBox::Event_Open()
{
    auto* host = dynamic_cast<WindowTPX*>(TrueWindow());
    // The check comes before any change: a host that is not a WindowTPX throws
    // IllegalCastException, and OnOpen never runs.
    if (!host) throw IllegalCastException(QStringLiteral("The message box is not placed in a WindowTPX"));
    host->SetIncludeInWindowMenu(false);
    OnOpen();
}
