/*
 * Checks the accessor functions listed by QM_MENU_ACCESSORS, which find a menu item of the main
 * bar by its name. Each must answer the item of its own name and kind, and answer the same object
 * while the bar is unchanged. Once the item or its submenu is removed it answers nullptr. A
 * missing menu bar or application raises NilObjectException, and an item of the right name but the
 * wrong kind raises IllegalCastException.
 */
#include "app/App.h"
#include "app/MenuAccessors.h"
#include "app/MenuBarMain.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Runtime.h"
#include "support/AppFixture.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

using MenuAccessors = AppFixture;

TEST_F(MenuAccessors, FindEveryItemAnywhereInTheBar)
{
    // The macro expands to one row per accessor: its function pointer, its name as text and the
    // kind it expects.
    const struct {
        MenuItemPtr (*accessor)();
        const char* name;
        MenuItem::Kind kind;
    } cases[] = {
#define QM_CASE(name, kind) {&name, #name, MenuItem::Kind::kind},
        QM_MENU_ACCESSORS(QM_CASE)
#undef QM_CASE
    };
    // The count catches an accessor dropped from the macro list, which the loop alone would not
    // notice.
    EXPECT_EQ(std::size(cases), 37u);
    for (const auto& c : cases) {
        const MenuItemPtr item = c.accessor();
        ASSERT_TRUE(item) << c.name;
        EXPECT_EQ(item->Name(), QString::fromLatin1(c.name));
        if (c.kind != MenuItem::Kind::Plain) {
            EXPECT_EQ(item->ItemKind(), c.kind) << c.name;
        }
        EXPECT_EQ(c.accessor(), item) << "same object while the bar is unchanged";
    }
}

TEST_F(MenuAccessors, AnswerNoneOnceTheItemOrItsSubmenuIsRemoved)
{
    const auto bar = MenuBarMain();
    bar->Remove(HelpDividerSection4());
    EXPECT_EQ(HelpDividerSection4(), nullptr);
    EXPECT_EQ(HelpDividerSection4(), nullptr);

    bar->Remove(HelpCheckForUpdates());
    EXPECT_EQ(HelpCheckForUpdates(), nullptr);

    ASSERT_TRUE(ToolbarViewSmall());
    // Removing the submenu takes its entries out of reach as well, while the View menu that held
    // it stays.
    bar->Remove(ViewToolbarView());
    EXPECT_EQ(ToolbarViewSmall(), nullptr);
    EXPECT_EQ(ToolbarViewIcons(), nullptr);
    EXPECT_TRUE(ViewMenu());
}

TEST_F(MenuAccessors, RaiseWithoutAnApplicationOrMenuBar)
{
    Application* app = Application::Current();
    app->SetMenuBar(nullptr);
    EXPECT_THROW(FileOpen(), NilObjectException);
    app->SetMenuBar(MenuBarMain());
    // The bar is already restored here, so only the missing application can cause the second
    // throw; both are put back afterwards.
    RuntimeRegisterAppObject(nullptr);
    EXPECT_THROW(FileOpen(), NilObjectException);
    RuntimeRegisterAppObject(app);
}

TEST_F(MenuAccessors, RefuseAnItemOfAnotherKind)
{
    const auto bar = MenuBarMain();
    bar->Remove(HelpAbout());
    auto impostor = MenuItem::Create();
    impostor->SetName("HelpAbout");
    bar->Child("HelpMenu")->AddMenu(impostor);
    // The plain item is found by name but its kind differs from HelpAbout's Apple kind, so the
    // accessor refuses it.
    EXPECT_THROW(HelpAbout(), IllegalCastException);
}
