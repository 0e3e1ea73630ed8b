#include "support/MessageBoxRecorder.h"

#include "platform/Label.h"
#include "platform/PushButton.h"
#include "ui/windows/MsgBoxHosts.h"
#include "ui/windows/ccMsgBox.h"

MessageBoxRecorder::MessageBoxRecorder()
{
    mLoop.Answer = [this](Window& window) {
        auto* host = dynamic_cast<MsgBoxHostTPX*>(&window);
        if (!host) {
            window.Close();
            return;
        }
        ccMsgBox* box = host->ctnMsgBox();
        QString text = box->lblHeader()->Text();
        if (!box->lblDescription()->Text().isEmpty()) text += QStringLiteral("\n\n") + box->lblDescription()->Text();
        Messages << text;
        box->btnDismiss()->Push();
    };
}
