#pragma once
// The game window's own messages: the application-modal message box, whose
// text up to the first blank line is its header. The game goes on once the
// player has closed it.
#include <QString>

void ShowGameMessage(const QString& message);
