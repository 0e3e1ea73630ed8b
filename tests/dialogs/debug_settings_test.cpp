// The debug settings page: loads the eleven settings without writing any back,
// stores each change at once, and the proxy box enables its two fields.
#include "DialogsFixture.h"

#include "dialogs/ccDebugSettings.h"
#include "platform/gui/Label.h"
#include "platform/gui/TabPanel.h"
#include "platform/gui/Window.h"
#include "ui/controls/forms/CheckboxTPX.h"
#include "ui/controls/forms/TextFieldUndo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// A host window whose only control is the settings page, so the page can be opened and reopened.
class PageWindow : public Window {
public:
    void CreateControls() override { Page = AddControl<ccDebugSettings>(); }
    ccDebugSettings* Page = nullptr;
};

class DebugSettings : public DialogsTest {
protected:
    // Each call builds a new window and replaces the held one, so the page loads its values from
    // the store again.
    ccDebugSettings* Open()
    {
        window = Window::New<PageWindow>();
        window->Show();
        return window->Page;
    }
    std::shared_ptr<PageWindow> window;
};

// Pairs a checkbox accessor with its preference key and with the value the box shows when that key
// is absent.
struct BoxCase {
    CheckboxTPX* (ccDebugSettings::*box)() const;
    const char* key;
    bool shownWhenAbsent;
};

// Keys do not always follow the accessor names: the rated box uses HasRated and the ultra-debug
// box uses BypassHeaven.
const BoxCase kBoxes[] = {
    {&ccDebugSettings::chkEnableLiveSearch, "EnableLiveSearch", true},
    {&ccDebugSettings::chkResolveFileLocationsExtensively, "ResolveFileLocationsExtensively", false},
    {&ccDebugSettings::chkAppStoreRateDontAskAgain, "AppStoreRateDontAskAgain", false},
    {&ccDebugSettings::chkAppStoreRateHasRated, "HasRated", false},
    {&ccDebugSettings::chkShowUnsupportedWarning, "ShowUnsupportedWarning", true},
    {&ccDebugSettings::chkShowDebugMenu, "ShowDebugMenu", false},
    {&ccDebugSettings::chkUltraDebugMode, "BypassHeaven", false},
    {&ccDebugSettings::chkWebNoticesCheckDisabled, "WebNoticesCheckDisabled", false},
    {&ccDebugSettings::chkEnableProxy, "ProxyEnabled", false},
};

} // namespace

TEST_F(DebugSettings, AnEmptyStoreShowsTheDefaultsAndOpeningWritesNothing)
{
    // This snapshot is compared after opening, to prove that loading writes nothing back.
    const QStringList before = StoredValues();
    ccDebugSettings* page = Open();
    EXPECT_EQ(page->Height(), 441);
    for (const BoxCase& c : kBoxes) EXPECT_EQ((page->*c.box)()->Value(), c.shownWhenAbsent) << c.key;
    EXPECT_EQ(page->txtProxyAddress()->Text(), "");
    // The port shows 80 although nothing is stored.
    EXPECT_EQ(page->txtProxyPort()->Text(), "80");
    // Both proxy fields stay disabled while the proxy box is unchecked.
    EXPECT_FALSE(page->txtProxyAddress()->Enabled());
    EXPECT_FALSE(page->txtProxyPort()->Enabled());
    EXPECT_EQ(StoredValues(), before);

    TabPanel* tabs = page->tabAdvanced();
    ASSERT_EQ(tabs->PageCount(), 5);
    QStringList captions;
    for (int i = 0; i < 5; ++i) captions << tabs->Caption(i);
    EXPECT_EQ(captions, (QStringList{"General", "App Store", "Errors", "Debugging", "Web"}));
    EXPECT_EQ(tabs->Value(), 0);
    EXPECT_EQ(page->lblBigInfo(3)->Text(), "Port:");
}

TEST_F(DebugSettings, EachBoxIsStoredAtEveryClickAndShownAgainNextTime)
{
    ccDebugSettings* page = Open();
    for (const BoxCase& c : kBoxes) {
        (page->*c.box)()->NativeCheckBox()->click();
        EXPECT_TRUE(IsStored(c.key)) << c.key;
        // Each click flips the box from its default, so the stored value must be the opposite of
        // the absent-key value.
        EXPECT_EQ(CorePreferences::GetPrefsBoolValue(c.key, QString(), false), !c.shownWhenAbsent) << c.key;
    }
    window->Close();
    // Reopening reads the clicked values back from the store.
    page = Open();
    for (const BoxCase& c : kBoxes) EXPECT_EQ((page->*c.box)()->Value(), !c.shownWhenAbsent) << c.key;
}

TEST_F(DebugSettings, TheProxyBoxEnablesItsFieldsAndUncheckingKeepsTheirValues)
{
    CorePreferences::SetPrefsValue(QStringLiteral("ProxyEnabled"), true, false, QString());
    CorePreferences::SetPrefsValue(QStringLiteral("ProxyAddress"), QStringLiteral("proxy.example"));
    // The port is stored with a leading zero to check that the field shows it as a plain number.
    CorePreferences::SetPrefsValue(QStringLiteral("ProxyPort"), QStringLiteral("0080"));
    const QStringList before = StoredValues();
    ccDebugSettings* page = Open();
    EXPECT_TRUE(page->txtProxyAddress()->Enabled());
    EXPECT_TRUE(page->txtProxyPort()->Enabled());
    EXPECT_EQ(page->txtProxyAddress()->Text(), "proxy.example");
    EXPECT_EQ(page->txtProxyPort()->Text(), "80") << "the stored number in plain digits";
    EXPECT_EQ(StoredValues(), before);

    // Unchecking disables both fields and stores only ProxyEnabled. The address and the port keep
    // their stored text, "0080" included.
    page->chkEnableProxy()->NativeCheckBox()->click();
    EXPECT_FALSE(page->txtProxyAddress()->Enabled());
    EXPECT_FALSE(page->txtProxyPort()->Enabled());
    EXPECT_FALSE(CorePreferences::GetPrefsBoolValue(QStringLiteral("ProxyEnabled"), QString(), false));
    EXPECT_EQ(CorePreferences::GetPrefsStrValue(QStringLiteral("ProxyAddress")), "proxy.example");
    EXPECT_EQ(CorePreferences::GetPrefsStrValue(QStringLiteral("ProxyPort")), "0080");
}

TEST_F(DebugSettings, TheFieldsAreStoredAsTypedAndAnEmptyFieldRemovesItsValue)
{
    CorePreferences::SetPrefsValue(QStringLiteral("ProxyEnabled"), true, false, QString());
    ccDebugSettings* page = Open();
    QLineEdit* port = page->txtProxyPort()->NativeField();
    // Clearing the field removes the key rather than storing an empty string.
    port->clear();
    EXPECT_FALSE(IsStored(QStringLiteral("ProxyPort")));
    port->insert(QStringLiteral("0080"));
    EXPECT_EQ(CorePreferences::GetPrefsStrValue(QStringLiteral("ProxyPort")), "0080");
    // The insert contains a letter, so all of it is refused and the field still holds 0080.
    port->insert(QStringLiteral("x12345"));
    EXPECT_EQ(port->text(), "0080") << "digits only, six at most";
    port->insert(QStringLiteral("123"));
    // Only two of the three digits fit under the six-digit limit.
    EXPECT_EQ(port->text(), "008012");

    QLineEdit* address = page->txtProxyAddress()->NativeField();
    address->insert(QStringLiteral("h"));
    address->insert(QStringLiteral("ost"));
    EXPECT_EQ(CorePreferences::GetPrefsStrValue(QStringLiteral("ProxyAddress")), "host");
    address->clear();
    EXPECT_FALSE(IsStored(QStringLiteral("ProxyAddress")));

    window->Close();
    page = Open();
    // Read back from the store, 008012 shows as 8012, just as 0080 showed as 80.
    EXPECT_EQ(page->txtProxyPort()->Text(), "8012");
    EXPECT_EQ(page->txtProxyAddress()->Text(), "");
}
