#pragma once
// The program's one message box. The text is a header, a blank line and an
// explanation: the header shows in bold beside the application icon, the rest
// below it, with one "OK" button; the box is as tall as its text needs. Every
// caller asks for the application-modal form (modal, no sheet, no parent),
// which returns once the user has pressed "OK" or Return.
#include <QString>

class WindowTPX;
class ccMsgBox;

namespace CoreBasicUI {

// convertQuotes shows every apostrophe as a double quotation mark. A sheet
// needs a parent; without one the box takes the form of the same modality.
void MsgBoxTPX(const QString& message, bool convertQuotes, bool modal, bool asSheet, WindowTPX* parent);

// Fills the panel with the message and sets its window's height to fit.
void MsgBoxTPX_Setup(ccMsgBox* box, const QString& message, bool convertQuotes);

} // namespace CoreBasicUI
