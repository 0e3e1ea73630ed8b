#pragma once
// Stand-ins for the seams that the library's controls read, each installed for
// as long as it lives: the modifier keys, the pop-up menu and the system's
// short-date settings (the tick clock is in ManualClocks.h).
#include "platform/gui/Keyboard.h"
#include "platform/gui/MenuPopUp.h"
#include "platform/system/WinLocalization.h"
#include "support/StandInScope.h"

#include <QStringList>
#include <optional>

class HeldKeys final : public KeyboardState {
public:
    bool Alt = false;
    bool Shift = false;
    bool AltKey() override { return Alt; }
    bool ShiftKey() override { return Shift; }

private:
    StandInScope<KeyboardState, SetKeyboardState> mInstalled{this};
};

// Answers every pop-up menu with the row of the caption in Choice (searched
// through the submenus too), or dismisses it when Choice is empty. Keeps the
// last menu shown.
class ScriptedMenuChooser final : public MenuChooser {
public:
    QString Choice;
    MenuItemPtr Shown;
    int Count = 0;

    MenuItemPtr Choose(const MenuItemPtr& menu) override
    {
        Shown = menu;
        ++Count;
        if (Choice.isEmpty()) return nullptr;
        MenuItemPtr found;
        menu->ForEach([&](const MenuItemPtr& item) {
            if (!found && item != menu && item->Text() == Choice) found = item;
        });
        return found;
    }

    // The rows of a menu as "Caption" or "~Caption" when disabled, "-" for a
    // separator, a submenu's rows after "Caption>".
    static QStringList Rows(const MenuItemPtr& menu)
    {
        QStringList rows;
        for (int i = 0; i < menu->Count(); ++i) {
            const MenuItemPtr item = menu->Item(i);
            if (item->IsDivider())
                rows << QStringLiteral("-");
            else
                rows << (item->Enabled() ? QString() : QStringLiteral("~")) + item->Text();
            if (item->Count() > 0) {
                rows.last() += u'>';
                for (const QString& row : Rows(item)) rows << QStringLiteral("  ") + row;
            }
        }
        return rows;
    }

private:
    StandInScope<MenuChooser, SetMenuChooser> mInstalled{this};
};

// Short-date settings chosen by the test; none stands for settings that cannot be read.
class FixedShortDate final : public ShortDateSource {
public:
    std::optional<ShortDateSettings> Settings;
    std::optional<ShortDateSettings> Read() override { return Settings; }

private:
    StandInScope<ShortDateSource, SetShortDateSource> mInstalled{this};
};
