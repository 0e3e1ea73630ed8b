/*
 * Installs a modal-loop answer that puts each message box's header and description into one list
 * and presses its dismiss button.
 */
#include "support/MessageBoxRecorder.h"

#include "platform/gui/Label.h"
#include "platform/gui/PushButton.h"
#include "ui/windows/MsgBoxHosts.h"
#include "ui/windows/ccMsgBox.h"

MessageBoxRecorder::MessageBoxRecorder(QStringList* into)
{
    QStringList* list = into ? into : &Messages;
    mLoop.Answer = [list](Window& window) {
        // A modal window that is not a message box host is closed unanswered and adds no text.
        auto* host = dynamic_cast<MsgBoxHostTPX*>(&window);
        if (!host) {
            window.Close();
            return;
        }
        ccMsgBox* box = host->ctnMsgBox();
        QString text = box->lblHeader()->Text();
        if (!box->lblDescription()->Text().isEmpty()) text += QStringLiteral("\n\n") + box->lblDescription()->Text();
        *list << text;
        box->btnDismiss()->Push();
    };
}
