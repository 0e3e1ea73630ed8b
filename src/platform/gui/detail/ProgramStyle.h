#pragma once
// The program's style, over the application's own, with two changes:
//
// - Every menu bar makes an extension button with the style's arrow icon,
//   shown only when the menus do not fit. Qt reads that icon's file at once,
//   and working out its format loads every image-format plug-in the system
//   has, before the first window is on screen. This style hands out the same
//   arrows built when first drawn or measured.
// - A menu bar that holds the keys (after Alt, F10 or Escape from an open
//   menu) shows its active title as when that title's menu is open, as
//   desktop menu bars do. Some styles (Fusion, the one used without a desktop
//   theme) mark a title only while its menu is open, and the bar would take
//   the arrows and Return with nothing on the screen saying so.

// Puts the style in place over the application's style (once, after Qt's
// application object exists).
void InstallProgramStyle();
