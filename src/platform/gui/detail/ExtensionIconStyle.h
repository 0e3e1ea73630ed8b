#pragma once
// Every menu bar makes an extension button with the style's arrow icon, shown
// only when the menus do not fit. Qt reads that icon's file at once, and
// working out its format loads every image-format plug-in the system has,
// before the first window is on screen. This style, over the application's
// own, hands out the same arrows built when first drawn or measured.

// Puts the style in place over the application's style (once, after Qt's
// application object exists).
void InstallExtensionIconStyle();
