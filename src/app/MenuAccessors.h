#pragma once
// Global accessors of the menu items that code reaches by name. Each looks its
// item up afresh in the application's current menu bar, so an item that was
// removed answers none.
#include "platform/gui/MenuItem.h"

// clang-format off
#define QM_MENU_ACCESSORS(X)                                                                  \
    X(FileNewGame, Plain) X(FileOpen, Plain) X(FileClose, Plain) X(EditUndo, Plain)           \
    X(EditSelectAll, Plain) X(EditFind, Plain) X(FindNext, Plain) X(FindPrevious, Plain)      \
    X(SpeechStartSpeaking, Plain) X(SpeechStopSpeaking, Plain) X(EditPreferences, Prefs)      \
    X(ViewMenu, Plain) X(ViewHideShowToolbar, Plain) X(ViewToolbarView, Plain)                \
    X(ToolbarViewIcons, Plain) X(ToolbarViewIconsText, Plain) X(ToolbarViewText, Plain)       \
    X(ToolbarViewSmall, Plain) X(ViewCustomizeToolbar, Plain) X(MusicAbyss, Plain)            \
    X(MusicAction, Plain) X(MusicCityscape, Plain) X(MusicCredits, Plain) X(MusicDunes, Plain) \
    X(MusicMomar, Plain) X(MusicSpooky, Plain) X(MusicStop, Plain) X(WindowMenu, Plain)       \
    X(WindowMinimize, Plain) X(WindowZoom, Plain) X(WindowBringAlltoFront, Plain)             \
    X(HelpHelp, Plain) X(HelpReportaBug, Plain) X(HelpReleaseNotes, Plain)                    \
    X(HelpAbout, Apple) X(HelpCheckForUpdates, Apple) X(HelpDividerSection4, Application)
// clang-format on

#define QM_DECLARE_MENU_ACCESSOR(name, kind) MenuItemPtr name();
QM_MENU_ACCESSORS(QM_DECLARE_MENU_ACCESSOR)
#undef QM_DECLARE_MENU_ACCESSOR

// The item of that name in the application's menu bar, checked against the kind
// its accessor promises (Plain accepts any). Raises NilObjectException without
// an application object or menu bar, IllegalCastException for another kind.
MenuItemPtr LookupMenuItem(const QString& name, MenuItem::Kind kind);
