#pragma once
// Finds the title scene in a grab of the game window, as a person would see it.
#include <QImage>

// How far below the content area's top the title scene shows in the grabbed
// window (the menu bar's height), or -1 when the window does not show it.
int TitleSceneOffset(const QImage& window, const QImage& title);
