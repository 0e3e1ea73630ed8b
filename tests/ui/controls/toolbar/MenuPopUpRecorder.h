#pragma once
// Answers the menus popped up while it lives: records each menu's row texts
// and chooses the row of the text in Choice (none when it is empty or no row
// has it).
#include "platform/gui/MenuPopUp.h"

#include <QStringList>

class MenuPopUpRecorder final : public MenuChooser {
public:
    MenuPopUpRecorder() : mPrevious(SetMenuChooser(this)) {}
    ~MenuPopUpRecorder() override { SetMenuChooser(mPrevious); }
    MenuPopUpRecorder(const MenuPopUpRecorder&) = delete;
    MenuPopUpRecorder& operator=(const MenuPopUpRecorder&) = delete;

    QString Choice;
    // The rows of each menu shown, joined by "|".
    QStringList Shown;

    MenuItemPtr Choose(const MenuItemPtr& menu) override
    {
        QStringList rows;
        MenuItemPtr chosen;
        for (int i = 0; i < menu->Count(); ++i) {
            rows << menu->Item(i)->Text();
            if (!Choice.isEmpty() && menu->Item(i)->Text() == Choice) chosen = menu->Item(i);
        }
        Shown << rows.join(QLatin1Char('|'));
        return chosen;
    }

private:
    MenuChooser* mPrevious;
};
