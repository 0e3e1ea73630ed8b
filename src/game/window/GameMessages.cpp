#include "game/window/GameMessages.h"

#include "platform/Host.h"

void ShowGameMessage(const QString& message) { Host().ShowPlainMessage(message); }
