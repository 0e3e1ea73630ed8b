// Building menus item by item.
#include "platform/graphics/Picture.h"
#include "support/TestRuntime.h"
#include "ui/windows/ExtensionMenu.h"

#include <gtest/gtest.h>

#include "platform/runtime/Exceptions.h"

TEST(ExtensionMenu, ItemsAreAppendedInCallOrderWithEverySetting)
{
    EnsureTestRuntime();
    auto menu = MenuItem::Create();
    auto existing = MenuItem::Create();
    existing->SetText("Existing");
    // Added before the helpers run, so the appended items must follow it at 1, 2 and 3.
    menu->AddMenu(existing);

    auto icon = std::make_shared<PictureTPX>(std::make_shared<Picture>(16, 16), std::make_shared<Picture>(32, 32));
    // After the tag the arguments, as the expectations read them, are enabled, icon, checked,
    // name, auto-enable and index.
    ExtensionMenu::AppendTPX(menu, "Cut", QVariant(1), true, nullptr, false, "", true, -1);
    // A separator comes out as a divider that is disabled and not auto-enabled.
    ExtensionMenu::AddSeparatorTPX(menu);
    ExtensionMenu::AppendTPX(menu, "Speak", QVariant("speak"), false, icon, true, "SpeakItem", false, 0);

    ASSERT_EQ(menu->Count(), 4);
    EXPECT_EQ(menu->Item(0), existing);
    const MenuItemPtr cut = menu->Item(1), separator = menu->Item(2), speak = menu->Item(3);
    EXPECT_EQ(cut->Text(), "Cut");
    EXPECT_EQ(cut->Tag(), QVariant(1));
    EXPECT_TRUE(cut->Enabled());
    EXPECT_TRUE(cut->AutoEnable());
    EXPECT_EQ(cut->Icon(), nullptr);
    EXPECT_EQ(cut->Index(), MenuItem().Index()) << "-1 leaves the index alone";

    EXPECT_TRUE(separator->IsDivider());
    EXPECT_FALSE(separator->Enabled());
    EXPECT_FALSE(separator->AutoEnable());

    EXPECT_EQ(speak->Icon(), icon->Pic) << "the 1x picture";
    // Speak's flags are the opposite of Cut's, so enabled, checked and index are each checked both
    // ways.
    EXPECT_TRUE(speak->Checked());
    EXPECT_FALSE(speak->Enabled());
    EXPECT_EQ(speak->Name(), "SpeakItem");
    EXPECT_EQ(speak->Index(), 0);

    EXPECT_THROW(ExtensionMenu::AddSeparatorTPX(nullptr), NilObjectException);
}
