/*
 * MsgBoxTPX picks a host window: a sheet within the parent, a modal window or a plain one. It
 * fills the host's ccMsgBox panel through MsgBoxTPX_Setup before showing it. Setup splits the
 * message at its first blank line into a header and a description and sizes both labels to their
 * text. It puts the button below the text or the icon, whichever is lower, and fits the window's
 * height to the button.
 */
#include "ui/windows/MsgBox.h"

#include "core/UniversalExtension.h"
#include "platform/gui/Label.h"
#include "platform/gui/PushButton.h"
#include "platform/runtime/Exceptions.h"
#include "platform/values/LineEndings.h"
#include "ui/graphics/ApplicationIconCanvas.h"
#include "ui/windows/ControlExtensions.h"
#include "ui/windows/MsgBoxHosts.h"
#include "ui/windows/ccMsgBox.h"

#include <algorithm>
#include <cmath>

void CoreBasicUI::MsgBoxTPX(const QString& message, bool convertQuotes, bool modal, bool asSheet, WindowTPX* parent)
{
    // A sheet needs a parent; asSheet without one falls through to the modal or plain window.
    if (asSheet && parent) {
        auto host = Window::New<wndMsgBoxSheet>();
        MsgBoxTPX_Setup(host->ctnMsgBox(), message, convertQuotes);
        if (modal)
            host->ShowModalWithin(parent);
        else
            host->ShowWithin(parent, -1);
    } else if (modal) {
        auto host = Window::New<wndMsgBoxModal>();
        host->SetAnimationStyle(2);
        MsgBoxTPX_Setup(host->ctnMsgBox(), message, convertQuotes);
        host->ShowModal();
    } else {
        auto host = Window::New<wndMsgBox>();
        host->SetAnimationStyle(2);
        MsgBoxTPX_Setup(host->ctnMsgBox(), message, convertQuotes);
        host->Show(QString(), false);
    }
}

void CoreBasicUI::MsgBoxTPX_Setup(ccMsgBox* box, const QString& message, bool convertQuotes)
{
    if (!box) throw NilObjectException(QStringLiteral("The message box panel is nil"));
    QString text = UniversalExtension::EnsureUTF8EncodingTPX(message);
    // Every single quote becomes a double quote.
    if (convertQuotes) text.replace(u'\'', u'"');
    // Line endings are made the platform's before the split, so "\r\n\r\n" and "\n\n" both
    // separate: "Saved\n\nAll done" gives header "Saved" and description "All done"; without a
    // blank line all is header and the description is empty.
    text = ReplaceLineEndings(text, EndOfLine());
    const QString separator = EndOfLine() + EndOfLine();
    const qsizetype at = text.indexOf(separator);
    const QString header = at < 0 ? text : text.left(at);
    const QString description = at < 0 ? QString() : text.mid(at + separator.size());

    Label* lblHeader = box->lblHeader();
    Label* lblDescription = box->lblDescription();
    if (!header.isEmpty()) {
        lblHeader->SetText(header);
        lblHeader->SetHeight(static_cast<int>(ExtensionRectControl::GetBestHeightTPX(lblHeader)));
        // The description starts 8 pixels below the header.
        lblDescription->SetTop(lblHeader->Top() + lblHeader->Height() + 8);
    } else {
        lblHeader->SetVisible(false);
        // A message that opens with a blank line has no header, so the description moves up into
        // the header's place.
        lblDescription->SetTop(lblHeader->Top());
    }
    lblDescription->SetText(description);
    lblDescription->SetHeight(static_cast<int>(ExtensionRectControl::GetBestHeightTPX(lblDescription)));

    PushButton* button = box->btnDismiss();
    const ApplicationIconCanvas* icon = box->cvsAppIcon();
    const double belowText = double(lblDescription->Top()) + lblDescription->Height() + 12;
    const double belowIcon = double(icon->Top()) + icon->Height() + 12;
    // Text ending at 90 and an icon ending at 70 put the button at 102.
    button->SetTop(static_cast<int>(std::trunc(std::max(belowText, belowIcon))));

    Window* host = box->TrueWindow();
    if (!host) throw NilObjectException(QStringLiteral("The message box panel has no window"));
    // The window ends 20 pixels below the button.
    host->SetHeight(button->Top() + button->Height() + 20);
}
