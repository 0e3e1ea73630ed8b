/*
 * Shows a game message through the shared message box routine.
 */
#include "game/window/GameMessages.h"

#include "ui/windows/MsgBox.h"

void ShowGameMessage(const QString& message) { CoreBasicUI::MsgBoxTPX(message, false, true, false, nullptr); }
