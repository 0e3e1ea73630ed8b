#pragma once
// The program's application object with its menu bar, fixed screens and
// metrics, recorded window-manager calls, and a few readers of the Window menu.
#include "app/App.h"
#include "app/MenuAccessors.h"
#include "platform/runtime/Application.h"
#include "support/AppFixture.h"
#include "support/DesktopFakes.h"
#include "support/QtPrinting.h"
#include "support/TestRuntime.h"
#include "ui/windows/WindowMenu.h"
#include "ui/windows/WindowTPX.h"

#include <QStringList>

#include <gtest/gtest.h>

class WindowsTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        display.ScreenList = {FixedDisplay::Make(0, 0, 1920, 1080, 0, 1040)};
        display.Metrics = {{33, 4}, {4, 23}, {15, 20}};
    }

    // The texts of the window entries, "*" before a checked one and "~" before a disabled one.
    static QStringList WindowEntries()
    {
        QStringList entries;
        MenuItemPtr menu = WindowMenu();
        for (int i = 0; i < menu->Count(); ++i) {
            const MenuItemPtr item = menu->Item(i);
            if (!dynamic_cast<MenuItem_Window*>(item.get())) continue;
            entries << QString(item->Checked() ? "*" : "") + (item->Enabled() ? "" : "~") + item->Text();
        }
        return entries;
    }

    // A fresh menu with one stale entry, to see whether the next rebuild throws it away.
    static void AddStaleEntry()
    {
        CoreBasicUI::WindowMenuCreate();
        auto stale = std::make_shared<MenuItem_Window>();
        stale->SetText("stale");
        stale->SetTag(QVariant::fromValue(qint64(-77)));
        WindowMenu()->AddMenu(stale);
    }

    FixedDisplay display;
    RecordingWindowCalls calls;
};

// A document window, shown, with a title.
template <class T = WindowTPX>
std::shared_ptr<T> OpenDocument(const QString& title)
{
    auto window = Window::New<T>();
    window->SetTitle(title);
    window->Window::Show();
    return window;
}
