// The first start-up step: the resource inventory and the debug flag.
#include "app/Startup.h"
#include "app/startup_fixture.h"
#include "core/GlobalMethods.h"
#include "storage/CorePreferences.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Shared closing advice appended to both failure messages; the expected texts must match the boxes
// the check shows character for character.
const QString kBody = QStringLiteral(
    "This copy of Quillmere II is likely damaged. Please download and install a fresh copy from the "
    "Brindlewick Software, Inc. web site.");

// Builds the message expected when one inventory line names an item that is missing or unreadable;
// the line is quoted exactly as written, so "a.png " keeps its trailing blank inside the quotes.
QString MissingItem(const QString& line)
{
    return QStringLiteral("Quillmere II could not be launched as the internal resource \"") + line
           + QStringLiteral("\" was missing or could not be read.\n\n") + kBody;
}

// Expected message when the inventory file itself cannot be found or read; unlike MissingItem it
// names no item.
const QString kMissingInventory =
    QStringLiteral(
        "Quillmere II could not be launched as the internal resource inventory file could not be found or read.\n\n")
    + kBody;

// One row of the table: the inventory text to write, the files to create, and the single message
// expected; an empty message means the check returns true and shows no box.
struct InventoryCase {
    const char* name;
    const char* inventory; // nullptr: no inventory file
    QStringList present;   // files made below Resources
    QString message;       // empty: the check passes
};

} // namespace

class InventoryCheck : public StartupTest {};

TEST_F(InventoryCheck, PassesOrNamesTheFirstMissingItem)
{
    // Traces: "second of three missing" creates a.png and c.png only, so the one box names b.png;
    // "no way out of the folder" fails although caseN/QuillmereII, which "../QuillmereII" would
    // reach from Resources, exists; "Scenes/" fails although the folder exists, since it holds
    // x.png.
    const InventoryCase cases[] = {
        {"no inventory file", nullptr, {}, kMissingInventory},
        {"empty", "", {}, {}},
        {"blank lines only", "\n\r\n\r", {}, {}},
        {"CR LF, LF and CR mixed", "a.png\r\nb.png\nc.png\rd.png", {"a.png", "b.png", "c.png", "d.png"}, {}},
        {"final line ending", "a.png\n", {"a.png"}, {}},
        {"nested item", "Scenes/imgSceneID2.png\n", {"Scenes/imgSceneID2.png"}, {}},
        {"second of three missing", "a.png\nb.png\nc.png\n", {"a.png", "c.png"}, MissingItem("b.png")},
        {"a trailing blank is part of the name", "a.png \n", {"a.png"}, MissingItem("a.png ")},
        {"no way out of the folder", "../QuillmereII\n", {}, MissingItem("../QuillmereII")},
        {"a folder's name only", "Scenes/\n", {"Scenes/x.png"}, MissingItem("Scenes/")},
    };
    // Counts the cases so each gets its own folder (case1/, case2/, ...); in a shared folder the
    // files of an earlier case could satisfy a later one.
    int number = 0;
    for (const InventoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A program folder of its own for each case.
        const QString folder = QStringLiteral("case%1/").arg(++number);
        WriteFile(folder + "QuillmereII");
        // Points the program's path at this case's copy, so the check looks in this case's
        // Resources folder rather than the fixture's.
        program.Path = mProgram.filePath(folder + "QuillmereII");
        // The Resources folder is made even when the case writes nothing into it, so "no inventory
        // file" fails there instead of falling back to the program folder.
        QDir().mkpath(mProgram.filePath(folder + "Resources"));
        if (c.inventory) WriteFile(folder + "Resources/ResourceInventory.txt", c.inventory);
        for (const QString& file : c.present) WriteFile(folder + "Resources/" + file);
        // The recorder keeps every box shown, so it is emptied before each case.
        boxes.Messages.clear();

        // The check returns true exactly when no message is expected.
        EXPECT_EQ(Startup::CheckResourceInventory(), c.message.isEmpty());
        EXPECT_EQ(boxes.Messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
}

// No Resources folder exists here, so both the inventory and the item it lists are found in the
// folder that holds the program itself.
TEST_F(InventoryCheck, WithoutAResourcesFolderLooksBesideTheProgram)
{
    WriteFile("ResourceInventory.txt", "Music/Splash.mp3\n");
    WriteFile("Music/Splash.mp3");
    EXPECT_TRUE(Startup::CheckResourceInventory());
    EXPECT_TRUE(boxes.Messages.isEmpty());
}

TEST_F(InventoryCheck, AnItemThatCannotBeReadFailsLikeAMissingOne)
{
    // Permissions do not stop root from reading, so the locked file would pass.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    WriteFile("Resources/ResourceInventory.txt", "locked.png\n");
    WriteFile("Resources/locked.png");
    // An empty permission set leaves the file present but unreadable, which must fail just as a
    // missing item does.
    QFile::setPermissions(mProgram.filePath("Resources/locked.png"), QFileDevice::Permissions());
    EXPECT_FALSE(Startup::CheckResourceInventory());
    EXPECT_EQ(boxes.Messages, QStringList{MissingItem("locked.png")});
}

class LoadEssentials : public StartupTest {};

TEST_F(LoadEssentials, ReadsTheDebugFlagBeforeThePreferencesLoadAndOnlyAfterAPassingCheck)
{
    // Stores the debug flag as on, so only the order of steps decides whether the run sees it.
    CorePreferences::SetPrefsValue(QStringLiteral("ShowDebugMenu"), true, false, QString());
    auto options = std::make_shared<StartupOptionsTPX>();

    // A failed inventory check: False, and the flag stays off for the run.
    EXPECT_FALSE(Startup::LoadEssentials(options));
    // Although the stored flag is on, a failed check leaves debugging off.
    EXPECT_FALSE(GlobalMethods::DebuggingEnabledTPX());
    EXPECT_EQ(boxes.Messages.size(), 1);
    // The options are kept in Startup::xStartupOptions even when the step fails.
    EXPECT_EQ(Startup::xStartupOptions, options);
    EXPECT_TRUE(GlobalMethods::MasterRandom) << "the shared generator exists from the first step on";

    // A passing check reads the stored flag although the store is not loaded.
    WriteFile("Resources/ResourceInventory.txt", "");
    // The store has not been loaded, so the flag that turns on below must come from reading the
    // stored value directly.
    EXPECT_FALSE(CorePreferences::PrefsLoaded);
    EXPECT_TRUE(Startup::LoadEssentials(options));
    EXPECT_TRUE(GlobalMethods::DebuggingEnabledTPX());
}

TEST_F(LoadEssentials, WithoutTheInventoryCheckTouchesNoFile)
{
    auto options = std::make_shared<StartupOptionsTPX>();
    // With the check off, the step succeeds even though this test writes no inventory file.
    options->CheckInventory = false;
    EXPECT_TRUE(Startup::LoadEssentials(options)); // there is no inventory at all
    EXPECT_TRUE(boxes.Messages.isEmpty());
    // Nothing stored turns the flag on in this test, so debugging stays off.
    EXPECT_FALSE(GlobalMethods::DebuggingEnabledTPX());
}

TEST(StartupOptions, AreAllOnWhenMade)
{
    // A default-made options object has every permission on; the check below tests all six at
    // once.
    const StartupOptionsTPX options;
    EXPECT_TRUE(options.HasOnlineHelp && options.UpdateCheckingAllowed && options.WebNoticeCheckingAllowed
                && options.CheckInventory && options.AllowSparkle && options.AllowAskToRate);
}
