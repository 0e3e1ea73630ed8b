// The about box: one at a time, its texts filled once when it opens, and the
// keys and command that close it.
#include "app/App.h"
#include "app/MenuAccessors.h"
#include "dialogs/LibraryWindows.h"
#include "dialogs/wndAbout.h"
#include "platform/gui/Label.h"
#include "platform/runtime/Application.h"
#include "platform/values/DateTime.h"
#include "support/AppFixture.h"

#include <gtest/gtest.h>

namespace {

// Collects every open window that is an about box, in the application's window order. The tests
// check the size of the result to see that at most one box is open.
std::vector<std::shared_ptr<wndAbout>> AboutBoxes()
{
    std::vector<std::shared_ptr<wndAbout>> boxes;
    Application* app = Application::Current();
    for (int i = 0; i < app->WindowCount(); ++i)
        if (auto box = std::dynamic_pointer_cast<wndAbout>(app->Window(i))) boxes.push_back(box);
    return boxes;
}

void SetNotice(const QString& notice, const QString& shortVersion = QStringLiteral("2.0.3"))
{
    // Replaces the version data the about box reads. Only the notice and the short version vary;
    // the other arguments are the same on every call, so only those two texts can change between
    // opening the box twice.
    App()->_x_SetVersionData(2, 0, 3, 0, 3, notice, shortVersion, QStringLiteral("Quillmere II 2.0.3"));
}

} // namespace

using AboutBox = AppFixture;

TEST_F(AboutBox, HelpAboutShowsOneBoxAndASecondCallBringsItBackUnchanged)
{
    EXPECT_TRUE(App()->ChooseMenuItem(HelpAbout()));
    ASSERT_EQ(AboutBoxes().size(), 1u);
    std::shared_ptr<wndAbout> box = AboutBoxes().front();
    EXPECT_TRUE(box->Visible());
    EXPECT_EQ(box->lblAppName()->Text(), "Quillmere II");
    EXPECT_EQ(box->lblAppVersion()->Text(), "Version 2.0.3");
    EXPECT_EQ(box->lblAppInfo()->Text(), "Save the human race from an alien invasion!");
    EXPECT_EQ(box->lblCopyright()->Text(), App()->LongVersion()); // the shipped notice has no year to fill
    EXPECT_TRUE(box->Title().isEmpty());
    EXPECT_FALSE(box->IncludeInWindowMenu());
    EXPECT_EQ(box->Width(), 284);
    EXPECT_EQ(box->Height(), 226);

    // The story's last scene calls the same operation: still one box, texts as they were.
    SetNotice("Changed since", "9.9");
    // Showing again while a box is open must reuse that box. The same pointer and the unchanged
    // "Version 2.0.3" prove the texts were filled only at opening, and not from the "9.9" just
    // set.
    CoreBasicUI::ShowAboutWindow();
    ASSERT_EQ(AboutBoxes().size(), 1u);
    EXPECT_EQ(AboutBoxes().front(), box);
    EXPECT_EQ(box->lblAppVersion()->Text(), "Version 2.0.3");
}

TEST_F(AboutBox, EscapeClosesItAndOtherKeysDoNot)
{
    CoreBasicUI::ShowAboutWindow();
    std::shared_ptr<wndAbout> box = AboutBoxes().front();
    for (const char* key : {"\r", " ", "a", "\x1c"}) {
        // Each key other than escape must report unhandled and leave the box open. The streamed
        // int names the failing key by its code.
        EXPECT_FALSE(box->Event_KeyDown(QString::fromLatin1(key))) << int(key[0]);
        EXPECT_EQ(AboutBoxes().size(), 1u);
    }
    EXPECT_TRUE(box->Event_KeyDown(QStringLiteral("\x1b")));
    EXPECT_TRUE(AboutBoxes().empty());
}

TEST_F(AboutBox, ANewBoxTakesTheTextsAfreshWithTheYearFilledIn)
{
    CoreBasicUI::ShowAboutWindow();
    // The box is closed first, so the next show builds a fresh box that reads the new notice.
    EXPECT_TRUE(App()->ChooseMenuItem(FileClose()));
    EXPECT_TRUE(AboutBoxes().empty());

    SetNotice("\u00a9 2021-[THIS_YEAR] Brindlewick. [THIS_YEAR]!", "");
    CoreBasicUI::ShowAboutWindow();
    std::shared_ptr<wndAbout> box = AboutBoxes().front();
    const QString year = QString::number(DateTime::Now().Year());
    // Both [THIS_YEAR] markers in the notice are replaced by the current year. The year is
    // computed at run time, so the expectation holds in any year.
    EXPECT_EQ(box->lblCopyright()->Text(), QString("\u00a9 2021-%1 Brindlewick. %1!").arg(year));
    // An empty short version leaves only the prefix and its trailing space.
    EXPECT_EQ(box->lblAppVersion()->Text(), "Version ");
}
