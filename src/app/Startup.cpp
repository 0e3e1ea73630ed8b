/*
 * Runs the program's start-up in three steps, each of which shows its own message box and returns
 * false when the program cannot go on. LoadEssentials keeps the options in xStartupOptions, sets
 * up the shared random generator and the crash road, can check the resource inventory, and reads
 * the debug flag. StandardInitialize loads the preferences, checks free space, the executable and
 * the home folder, trims the Help menu, sets up the update client, and tells of its own refused
 * folders. Finalize starts the update, rating and web-notice checks, marks start-up handled and
 * tells the App the preferences are loaded. The later steps read the kept options, and each treats
 * missing options in its own way.
 */
#include "app/Startup.h"

#include "app/App.h"
#include "app/MenuAccessors.h"
#include "app/MenuBarMain.h"
#include "bugreporter/BugReporter.h"
#include "core/GlobalMethods.h"
#include "dialogs/LibraryWindows.h"
#include "platform/files/FolderItem.h"
#include "platform/files/OwnFolder.h"
#include "platform/files/Volume.h"
#include "platform/runtime/DebugLog.h"
#include "platform/values/LineEndings.h"
#include "platform/values/Random.h"
#include "storage/CorePreferences.h"
#include "storage/SupportFiles.h"
#include "storage/TextFiles.h"
#include "ui/windows/MsgBox.h"
#include "updates/LegacyUpdateEngine.h"
#include "updates/UpdateClients.h"
#include "updates/WebNotices.h"

namespace Startup {

namespace {

// The product name goes into every message box and replaces each "^0" in the Help menu items.
const QString kProduct = QStringLiteral("Quillmere II");
const QString kMaker = QStringLiteral("Brindlewick Software, Inc.");

// A header, an empty line and the explanation, in the application-modal box.
void Tell(const QString& header, const QString& body)
{
    CoreBasicUI::MsgBoxTPX(header + EndOfLine() + EndOfLine() + body, false, true, false, nullptr);
}

// The shared body of both inventory failures, so each points the user to a fresh copy.
QString DamagedCopyBody()
{
    return QStringLiteral("This copy of ") + kProduct
           + QStringLiteral(" is likely damaged. Please download and install a fresh copy from the ") + kMaker
           + QStringLiteral(" web site.");
}

// The item a line of the inventory names below the base folder. A line may
// name a nested item with "/"; each step must be a plain name, so a line can
// never reach outside the folder.
FolderItemPtr InventoryItem(const FolderItemPtr& base, const QString& line)
{
    FolderItemPtr item = base;
    for (const QString& part : line.split(u'/')) {
        // A missing step ends the walk at once: for "Images/icon.png" without an "Images" folder
        // the answer is null, and the next part is never asked for.
        if (!item) return nullptr;
        item = item->Child(part, true);
    }
    return item;
}

// The program's own files that can be used only in part just now (its
// settings on a full disk or a read-only mount), told once, in one box.
void TellLimitedFiles(const QStringList& limited)
{
    // With nothing limited no box is shown.
    if (limited.isEmpty()) return;
    Tell(kProduct + QStringLiteral(" cannot use these files of its own fully just now:") + EndOfLine()
             + limited.join(EndOfLine()),
         QStringLiteral("The settings it can read are used as you left them, and what it could not read is never "
                        "written over them. What you change is used while the program runs and stored once the file "
                        "can be written again."));
}

// The program's own folders and files that could not be used this run (its
// preferences, its crash reports), and files left alone in them, told once,
// in one box.
void TellRefusedFolders()
{
    // The limited files get a box of their own first; the refused folders and the left-alone files
    // share a second box.
    const OwnFolder::Untold untold = OwnFolder::TakeUntold();
    TellLimitedFiles(untold.Limited);
    if (untold.Refused.isEmpty() && untold.LeftAlone.isEmpty()) return;
    QStringList body;
    // Only the sentence for each non-empty list is added, and the chosen sentences are joined by a
    // blank.
    if (!untold.Refused.isEmpty())
        body << QStringLiteral("Settings are kept only while the program runs, and crash reports are not collected "
                               "there, for as long as what is said of each holds: each is looked at again at the "
                               "next start.");
    if (!untold.LeftAlone.isEmpty())
        body << QStringLiteral("The settings in a copy that is not yours alone are not taken in.");
    Tell(kProduct + QStringLiteral(" does not use these folders and files of its own:") + EndOfLine()
             + (untold.Refused + untold.LeftAlone).join(EndOfLine()),
         body.join(u' '));
}

} // namespace

// Stops at the first bad line, so one box names one resource and later lines are not looked at.
bool CheckResourceInventory()
{
    const QString headerA =
        kProduct
        + QStringLiteral(" could not be launched as the internal resource inventory file could not be found or read.");
    const FolderItemPtr file = FolderItemExtension::GetLocalSupportFileTPX(
        false, QStringList{QStringLiteral("ResourceInventory.txt")});
    QString text;
    // A missing, absent or unreadable inventory file gets the general header, because no line can
    // be named.
    if (!file || !file->Exists() || !FolderItemExtension::ReadContentsSmartTPX(file, text, std::nullopt, false, true)) {
        Tell(headerA, DamagedCopyBody());
        return false;
    }
    // An empty list gives the support folder itself as the base every inventory line starts from.
    const FolderItemPtr base = FolderItemExtension::GetLocalSupportFileTPX(false, QStringList{});
    for (const QString& line : text.split(EndOfLine())) {
        // Empty lines are skipped, so a final line end or blank lines between entries never count
        // as missing resources.
        if (line.isEmpty()) continue;
        const FolderItemPtr item = InventoryItem(base, line);
        // Only an item that exists can be read: one look at the file serves both.
        if (!item || !item->IsReadable()) {
            Tell(kProduct + QStringLiteral(" could not be launched as the internal resource \"") + line
                     + QStringLiteral("\" was missing or could not be read."),
                 DamagedCopyBody());
            return false;
        }
    }
    return true;
}

// The order matters: the options are kept first so later steps can see them, and the crash road is
// set up before the inventory check runs.
bool LoadEssentials(const std::shared_ptr<StartupOptionsTPX>& options)
{
    xStartupOptions = options;
    GlobalMethods::MasterRandom = std::make_shared<Random>();
    BugReporter::Initialize();
    // With CheckInventory off the check is skipped, and a failed check returns before the debug
    // flag is read.
    if (options->CheckInventory && !CheckResourceInventory()) return false;
    // Read before the store is loaded: the flag holds for the whole run.
    CachedDebugMode = CorePreferences::GetPrefsBoolValue(QStringLiteral("ShowDebugMenu"), QString(), true);
    return true;
}

bool StandardInitialize()
{
    // Preferences are loaded before anything else in this step.
    CorePreferences::Load();
    if (GlobalMethods::DebuggingEnabledTPX())
        System::DebugLog(QStringLiteral("Debugging Enabled: ") + GlobalMethods::GetBundleName());

    const VolumeInfo boot = BootVolume();
    // The test is strictly below: a boot volume with exactly kMinimumFreeSpace free passes, and
    // one with a single unit less fails.
    if (boot.FreeSpace < kMinimumFreeSpace) {
        System::DebugLog(QStringLiteral("Failed to launch: Insufficient boot volume free disk space!"));
        Tell(QStringLiteral("A minium of 100 MB of free hard drive space is required on the startup disk \"")
                 + boot.DisplayName + QStringLiteral("\" to use ") + kProduct + QStringLiteral("."),
             QStringLiteral("Please free up disk space and try again."));
        return false;
    }

    // The web notice checker is made even when web-notice checking is off; Finalize decides
    // whether it runs.
    CoreWhiteLabel::xWebNoticeChecker = std::make_shared<WebNotices>();

    for (const MenuItemPtr& item : {HelpAbout(), HelpHelp()})
        item->SetText(item->Text().replace(QStringLiteral("^0"), kProduct));

    // Online help keeps the Help item and gives it Ctrl-H; without it, or when no options were
    // kept, the item is removed from the menu bar.
    if (xStartupOptions && xStartupOptions->HasOnlineHelp) {
        if (MenuItemPtr help = HelpHelp()) help->SetCommandKey(QStringLiteral("Ctrl-H"));
    } else if (MenuItemPtr help = HelpHelp()) {
        MenuBarMain()->Remove(help);
    }
    // The divider is removed in every case.
    if (MenuItemPtr divider = HelpDividerSection4()) MenuBarMain()->Remove(divider);

    const FolderItemPtr executable = ExecutableFile();
    if (!executable || !executable->Exists()) {
        const QString line = QStringLiteral(
            "This application was unable to find the executable file from where it was launched.");
        System::DebugLog(line);
        Tell(line, QStringLiteral("Please report this error to ") + kMaker
                       + QStringLiteral(" along with details about the installation of this application."));
        return false;
    }

    // The home folder is kept globally for the rest of the run, so start-up fails when none is
    // found.
    GlobalMethods::xHomeStatic = GlobalMethods::UserHomeActualTPX();
    if (!GlobalMethods::xHomeStatic) {
        Tell(kProduct + QStringLiteral("  could not launch as the user home folder could not be found."),
             QStringLiteral("Please report this error immediately."));
        return false;
    }

    StandardInitialize_ConfigureSU();
    // The crash-log check runs before TellRefusedFolders, so a reports folder it could not use is
    // told in the same box.
    BugReporter::CrashLogCheck();
    TellRefusedFolders();
    // What is found later in the run is told as it is found, once.
    OwnFolder::TellLaterWith(TellRefusedFolders);
    CoreWhiteLabel::StartupExtras();
    return true;
}

void StandardInitialize_ConfigureSU()
{
    // Without update checking the menu item goes and no update engine is made, so xUpdateChecker
    // keeps whatever it held before.
    if (xStartupOptions && !xStartupOptions->UpdateCheckingAllowed) {
        if (MenuItemPtr item = HelpCheckForUpdates()) MenuBarMain()->Remove(item);
        return;
    }
    CoreBasicUI::xUpdateChecker = std::make_shared<LegacyUpdateEngine>();
}

void Finalize()
{
    xTimerCheckGlobalWeb = std::make_shared<TimerCheckWebGlobal>();
    // Without kept options every switch counts as on, because StartupOptionsTPX starts with all of
    // them true.
    const StartupOptionsTPX options = xStartupOptions ? *xStartupOptions : StartupOptionsTPX{};
    // The update check at start needs both the user's preference and the option.
    if (CorePreferences::GetPrefsBoolValue(QStringLiteral("CheckUpdatesAtStartup"), QString(), false)
        && options.UpdateCheckingAllowed)
        CoreBasicUI::ShowCheckForUpdates(QString(), true);
    if (options.AllowAskToRate) CoreBasicUI::AskToRate();
    // Web notices are checked at once and then repeated by the timer; when they are disabled the
    // timer is made but never set to repeat.
    if (options.WebNoticeCheckingAllowed
        && !CorePreferences::GetPrefsBoolValue(QStringLiteral("WebNoticesCheckDisabled"), QString(), false)) {
        CoreWhiteLabel::CheckForWebNotices();
        xTimerCheckGlobalWeb->SetRunMode(Timer::ModeMultiple);
        xTimerCheckGlobalWeb->SetPeriod(43'200'000);
    }
    // The flag is set before the App hears of the loaded preferences, and the App is told only
    // when one exists.
    ApplicationStartupHandled = true;
    if (class App* app = App()) app->EventLoadedPrefs();
}

void _ResetForTesting()
{
    // Clears every global the steps set, including the OwnFolder hook, so a test can run the
    // sequence again.
    xStartupOptions.reset();
    CachedDebugMode = false;
    HaltedDocuments.clear();
    ApplicationStartupHandled = false;
    xTimerCheckGlobalWeb.reset();
    CoreBasicUI::xUpdateChecker.reset();
    CoreWhiteLabel::xWebNoticeChecker.reset();
    OwnFolder::TellLaterWith(nullptr);
}

} // namespace Startup

namespace CoreWhiteLabel {

// The only extra is the business menu, whose creation does nothing in this program.
void StartupExtras() { CreateBusinessMenu(); }

void CreateBusinessMenu() {}

} // namespace CoreWhiteLabel
