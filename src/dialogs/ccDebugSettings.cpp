/*
 * Builds the advanced preferences page from fixed tables of checkboxes and description labels,
 * then adds two proxy text fields by hand. Each control's handler writes its value to
 * CorePreferences under its own key unless assigning_values is set. LoadSettings sets that flag,
 * copies the stored values into the controls and then restores the flag, so loading never writes
 * values back. The proxy fields start disabled and follow the proxy checkbox.
 */
#include "dialogs/ccDebugSettings.h"

#include "platform/gui/Label.h"
#include "platform/gui/TabPanel.h"
#include "platform/runtime/Exceptions.h"
#include "storage/CorePreferences.h"
#include "ui/controls/forms/CheckboxTPX.h"
#include "ui/controls/forms/TextFieldUndo.h"
#include "ui/windows/ControlPlacement.h"

// These strings are both the tab captions and, in the same order, the Tab indices used below.
const char* const ccDebugSettings::kGUI_General = "General";
const char* const ccDebugSettings::kGUI_AppStore = "App Store";
const char* const ccDebugSettings::kGUI_Errors = "Errors";
const char* const ccDebugSettings::kGUI_Debugging = "Debugging";
const char* const ccDebugSettings::kGUI_Web = "Web";

namespace {

// The tab panel's place on the page; the tables below give page positions.
constexpr int kTabsLeft = 20, kTabsTop = 6;

// These indices follow the order of the tab captions in CreateControls.
enum Tab { General, AppStore, Errors, Debugging, Web };

// The row for one preference checkbox: its control name, the preference key it stores under (which
// can differ from the name), its tab and its frame in page positions.
struct BoxRow {
    const char* name;
    const char* key;
    int tab;
    int left, top, width;
    const char* caption;
};

// In the order LoadSettings fills them.
const BoxRow kBoxes[] = {
    {"chkEnableLiveSearch", "EnableLiveSearch", General, 32, 47, 417, "Live search"},
    {"chkResolveFileLocationsExtensively", "ResolveFileLocationsExtensively", General, 32, 103, 417,
     "Resolve file locations extensively"},
    {"chkWebNoticesCheckDisabled", "WebNoticesCheckDisabled", Web, 32, 47, 417, "Disable checking for web notices"},
    {"chkAppStoreRateDontAskAgain", "AppStoreRateDontAskAgain", AppStore, 32, 47, 417,
     "Do not ask to rate product again"},
    {"chkAppStoreRateHasRated", "HasRated", AppStore, 32, 103, 417, "User has rated this product on App Store"},
    {"chkShowUnsupportedWarning", "ShowUnsupportedWarning", Errors, 32, 47, 416,
     "Alert if being run on an unsupported system"},
    {"chkShowDebugMenu", "ShowDebugMenu", Debugging, 32, 47, 417, "Debugging mode"},
    {"chkUltraDebugMode", "BypassHeaven", Debugging, 32, 117, 417, "Bypass Heaven"},
    {"chkEnableProxy", "ProxyEnabled", Web, 32, 103, 417, "Enable proxy support for HTTP Sockets"},
};

// The row for one description label: the index it is found by, its tab, its frame in page
// positions and its text.
struct LabelRow {
    int index;
    int tab;
    int left, top, width, height;
    const char* text;
};

// The indices are sparse (0, 1, 3, 5, 6, 12, 13, 14) and are the only keys lblSmallInfo accepts.
const LabelRow kSmallInfo[] = {
    {0, General, 52, 71, 397, 28,
     "Web notices are news items from our web server that are displayed in-program as they become available."},
    {1, General, 52, 127, 397, 28,
     "Will go above and beyond the call of duty when trying to locate files. Will mount disks, connect to servers, "
     "etc. to try and find them."},
    {5, AppStore, 52, 71, 397, 28,
     "Will no longer ask the user to rate the product on the App Store after a period of time passes."},
    {6, AppStore, 52, 127, 397, 28,
     "If the user has clicked the button to rate this app on the App Store. Enabling this feature will prevent the "
     "prompt from being shown again."},
    {12, Errors, 52, 71, 396, 28,
     "Will display a warning if the application is being run on an operating system which is not offically "
     "supported."},
    {13, Debugging, 52, 71, 397, 42,
     "May require a restart. Will show more errors and log more detail to the system console and show this panel in "
     "Preferences. Additionally, a Debug menu might be shown."},
    {3, Web, 53, 71, 396, 28,
     "Prevents pinging our web server for important announcements that are displayed to the user."},
    {14, Web, 53, 127, 396, 28,
     "Used when checking for web notices, software updates, reporting bugs, and virtually any other time this "
     "product needs to connect to the web."},
};

// Index 3 also appears in the small set; the two sets are kept in separate maps, so they do not
// clash.
const LabelRow kBigInfo[] = {
    {2, Web, 53, 170, 60, 17, "Address:"},
    {3, Web, 350, 170, 33, 17, "Port:"},
};

// A control of a tab, its frame given in page positions.
void PlaceOnTab(Control& control, const char* name, const Bounds& onPage)
{
    // Example: a page position of (32, 47) becomes (12, 41) inside the tab panel.
    Place(control, name, onPage.MovedBy(-kTabsLeft, -kTabsTop), Anchor::TopLeft);
}

QString Latin(const char* text) { return QString::fromLatin1(text); }

} // namespace

// Sets the size before building, so the tab panel and its pages are created inside the page's
// final extent.
ccDebugSettings::ccDebugSettings(Window* owner) : ContainerTPX(owner)
{
    SetWidth(481);
    SetHeight(441);
    CreateControls();
}

void ccDebugSettings::CreateControls()
{
    mTabs = AddControl<TabPanel>(QStringList{Latin(kGUI_General), Latin(kGUI_AppStore), Latin(kGUI_Errors),
                                             Latin(kGUI_Debugging), Latin(kGUI_Web)});
    mTabs->SetName(QStringLiteral("tabAdvanced"));
    mTabs->SetLeft(kTabsLeft);
    mTabs->SetTop(kTabsTop);
    mTabs->SetWidth(441);
    mTabs->SetHeight(415);

    for (const BoxRow& row : kBoxes) {
        auto* box = mTabs->AddControlOnPage<CheckboxTPX>(row.tab);
        PlaceOnTab(*box, row.name, {row.left, row.top, row.width, 20});
        box->SetCaption(Latin(row.caption));
        const QString key = Latin(row.key);
        // The handler captures the key instead of the row, so each box writes under its own
        // preference key.
        box->Action = [this, box, key] { BoxChanged(box, key); };
        // Keyed by control name so that the named accessors and LoadSettings can find each box
        // through Box.
        mBoxes[Latin(row.name)] = box;
    }
    for (const LabelRow& row : kSmallInfo) {
        auto* label = mTabs->AddControlOnPage<Label>(row.tab);
        // All small labels share one control name, so they are reached by index through
        // mSmallInfo, never by name.
        PlaceOnTab(*label, "lblSmallInfo", {row.left, row.top, row.width, row.height});
        label->SetMultiline(true);
        label->SetFontName(QStringLiteral("SmallSystem"));
        label->SetFontSize(0);
        label->SetTextAlignment(1);
        label->SetText(Latin(row.text));
        mSmallInfo[row.index] = label;
    }
    for (const LabelRow& row : kBigInfo) {
        auto* label = mTabs->AddControlOnPage<Label>(row.tab);
        PlaceOnTab(*label, "lblBigInfo", {row.left, row.top, row.width, row.height});
        label->SetFontName(QStringLiteral("System"));
        label->SetTextAlignment(3);
        label->SetText(Latin(row.text));
        mBigInfo[row.index] = label;
    }

    // Builds one proxy text field on the Web tab at page top 167; it starts disabled until the
    // proxy checkbox is turned on.
    auto field = [this](const char* name, const char* key, int left, int width) {
        auto* text = mTabs->AddControlOnPage<TextFieldUndo>(Web);
        PlaceOnTab(*text, name, {left, 167, width, 22});
        text->SetEnabled(false);
        const QString stored = Latin(key);
        // Stores the text on every change, keystroke by keystroke, except while LoadSettings is
        // filling the field.
        text->TextChange = [this, text, stored] {
            if (!assigning_values) CorePreferences::SetPrefsValue(stored, text->Text());
        };
        return text;
    };
    mAddress = field("txtProxyAddress", "ProxyAddress", 121, 217);
    mPort = field("txtProxyPort", "ProxyPort", 391, 58);
    // Up to six characters, all digits.
    mPort->SetMaximumCharacterCount(6);
    mPort->SetDigitMask(QStringLiteral("######"));
}

// map::at throws std::out_of_range for a name that no row of kBoxes defines.
CheckboxTPX* ccDebugSettings::Box(const char* name) const { return mBoxes.at(Latin(name)); }

Label* ccDebugSettings::lblSmallInfo(int index) const
{
    auto found = mSmallInfo.find(index);
    if (found == mSmallInfo.end()) throw NilObjectException(QStringLiteral("lblSmallInfo has no member %1").arg(index));
    return found->second;
}

Label* ccDebugSettings::lblBigInfo(int index) const
{
    auto found = mBigInfo.find(index);
    if (found == mBigInfo.end()) throw NilObjectException(QStringLiteral("lblBigInfo has no member %1").arg(index));
    return found->second;
}

void ccDebugSettings::BoxChanged(CheckboxTPX* box, const QString& key)
{
    // The proxy fields follow their box on every change, loading included.
    if (box == chkEnableProxy()) {
        mAddress->SetEnabled(box->Value());
        mPort->SetEnabled(box->Value());
    }
    // Loading also calls this through the box action, so the write is skipped while
    // assigning_values is set.
    if (!assigning_values) CorePreferences::SetPrefsValue(key, box->Value(), false, QString());
}

void ccDebugSettings::OnOpen()
{
    // The height is set back to its built value each time the page opens, before the values are
    // read.
    SetHeight(441);
    LoadSettings();
}

void ccDebugSettings::LoadSettings()
{
    // The earlier flag value is saved and restored, so a load started while another guarded step
    // is running leaves that step's flag as it was.
    const bool remembered = assigning_values;
    assigning_values = true;
    for (const BoxRow& row : kBoxes)
        Box(row.name)->SetValue(CorePreferences::GetPrefsBoolValue(Latin(row.key), QString(), false));
    mAddress->SetText(CorePreferences::GetPrefsStrValue(QStringLiteral("ProxyAddress")));
    const double port = CorePreferences::GetPrefsNumberValue(QStringLiteral("ProxyPort"), QString());
    // Zero decimals: a stored 8080 shows as "8080" and 8080.6 is rounded to "8081".
    mPort->SetText(QString::number(port, 'f', 0));
    assigning_values = remembered;
}
