// The stored window state: defaults, what a window stores, and reading it back.
#include "storage/preference_store_fixture.h"
#include "toolbar_stand_in.h"
#include "ui/windows/WindowPrefs.h"
#include "windows_fixture.h"

#include <QRegularExpression>

namespace {

class WindowPrefsTest : public WindowsTest {
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        // Each test starts from a fresh preference run with the store loaded, and TearDown starts
        // another so that writes do not reach later tests.
        StartNewPreferenceRun();
        CorePreferences::Load();
    }
    void TearDown() override
    {
        StartNewPreferenceRun();
        WindowsTest::TearDown();
    }

    static std::shared_ptr<WindowTPX> Placed(int left, int top, int width, int height)
    {
        auto window = Window::New<WindowTPX>();
        window->SetLeft(left);
        window->SetTop(top);
        window->SetWidth(width);
        window->SetHeight(height);
        return window;
    }

    // The stored dictionary's entries as "key=value", in the store's order.
    static QStringList Stored(const QString& key)
    {
        QStringList entries;
        DictionaryPtr stored = CorePreferences::GetPrefsDictionaryValue(key);
        // No dictionary under the key gives an empty list.
        if (!stored) return entries;
        for (qint64 i = 0; i < stored->Count(); ++i)
            entries << stored->Key(i).StringValue() + "=" + stored->ValueAt(i).StringValue();
        // Sorted, so the comparisons do not depend on the store's order.
        entries.sort();
        return entries;
    }

    static QString Fields(const WindowPrefsPtr& p)
    {
        // The frame fields are texts, empty when nothing is stored, and the toolbar fields and
        // pane are numbers.
        return QStringLiteral("%1,%2,%3,%4 visible=%5 mode=%6 panel=%7 size=%8")
            .arg(p->Top, p->Left, p->Width, p->Height)
            .arg(p->ToolbarVisible)
            .arg(p->ToolbarViewMode)
            .arg(p->LastPanel)
            .arg(p->ToolbarViewSize);
    }

    RegistryScratch scratch;
};

} // namespace

TEST_F(WindowPrefsTest, NothingStoredReadsAsTheDefaults)
{
    // With nothing stored, the frame reads as empty texts and the toolbar as visible, mode 1 and
    // size 1, with pane 0.
    EXPECT_EQ(Fields(CoreBasicUI::GetPrefsWindowValue("WindowPreferences")), ",,, visible=1 mode=1 panel=0 size=1");
}

TEST_F(WindowPrefsTest, AWindowStoresItsFrameToolbarAndPane)
{
    auto window = Placed(-20, 100, 640, 480);
    window->AddControl<ToolbarStandIn>()->shown = false;
    // The last argument is the pane, stored as LastPanel.
    CoreBasicUI::SetPrefsValue(window.get(), "WindowPreferences", 1);
    QStringList stored = Stored("WindowPreferences");
    // Only the presence of ToolbarVisible is compared, not the form of its stored value.
    stored.replaceInStrings(QRegularExpression("^ToolbarVisible=.*"), "ToolbarVisible");
    EXPECT_EQ(stored, (QStringList{"Height=480", "LastPanel=1", "Left=-20", "ToolbarViewMode=0", "ToolbarViewSize=0",
                                   "ToolbarVisible", "Top=100", "Width=640"}));
    // The hidden toolbar reads back as visible=0.
    EXPECT_EQ(Fields(CoreBasicUI::GetPrefsWindowValue("WindowPreferences")),
              "100,-20,640,480 visible=0 mode=0 panel=1 size=0");

    // Pane 0 writes no entry, so the stored 1 is gone; -1 is kept as it is.
    CoreBasicUI::SetPrefsValue(window.get(), "WindowPreferences", 0);
    EXPECT_FALSE(Stored("WindowPreferences").contains("LastPanel=1"));
    // With no entry, reading falls back to pane 0.
    EXPECT_EQ(CoreBasicUI::GetPrefsWindowValue("WindowPreferences")->LastPanel, 0);
    CoreBasicUI::SetPrefsValue(window.get(), "WindowPreferences", -1);
    EXPECT_EQ(CoreBasicUI::GetPrefsWindowValue("WindowPreferences")->LastPanel, -1);
}

TEST_F(WindowPrefsTest, AWindowWithoutAToolbarStoresNoToolbarEntries)
{
    auto withToolbar = Placed(10, 20, 300, 200);
    withToolbar->AddControl<ToolbarStandIn>();
    CoreBasicUI::SetPrefsValue(withToolbar.get(), "State", 0);
    auto plain = Placed(10, 20, 300, 200);
    // The second write replaces the first: without a toolbar no toolbar entries remain, and pane 0
    // adds none.
    CoreBasicUI::SetPrefsValue(plain.get(), "State", 0);
    EXPECT_EQ(Stored("State"), (QStringList{"Height=200", "Left=10", "Top=20", "Width=300"}));
    // The missing toolbar entries read as the defaults.
    EXPECT_EQ(Fields(CoreBasicUI::GetPrefsWindowValue("State")), "20,10,300,200 visible=1 mode=1 panel=0 size=1");
}

TEST_F(WindowPrefsTest, AMinimisedWindowCarriesTheStoredFrameOver)
{
    auto window = Placed(10, 20, 300, 200);
    window->Window::Show();
    window->Minimize();
    // A minimised window does not store its current frame but carries over what was stored before.
    CoreBasicUI::SetPrefsValue(window.get(), "State", 2);
    EXPECT_EQ(Stored("State"), (QStringList{"Height=", "LastPanel=2", "Left=", "Top=", "Width="}))
        << "nothing stored before: empty texts";

    window->Restore();
    CoreBasicUI::SetPrefsValue(window.get(), "State", 0);
    window->SetWidth(999);
    window->Minimize();
    CoreBasicUI::SetPrefsValue(window.get(), "State", 0);
    // The frame was stored with width 300 while restored, then widened to 999 and minimised, and
    // the minimised write keeps 300.
    EXPECT_EQ(CoreBasicUI::GetPrefsWindowValue("State")->Width, "300");
    window->Window::Close();
}

TEST_F(WindowPrefsTest, NoWindowWritesNothingAndAnUnloadedStoreReadsDefaults)
{
    auto window = Placed(10, 20, 300, 200);
    CoreBasicUI::SetPrefsValue(window.get(), "State", 3);
    // A null window writes nothing, so the pane 3 stored before remains.
    CoreBasicUI::SetPrefsValue(nullptr, "State", 0);
    EXPECT_EQ(CoreBasicUI::GetPrefsWindowValue("State")->LastPanel, 3);

    StartNewPreferenceRun();
    // A new run without Load reads as the defaults.
    EXPECT_EQ(Fields(CoreBasicUI::GetPrefsWindowValue("State")), ",,, visible=1 mode=1 panel=0 size=1");
    CoreBasicUI::SetPrefsValue(window.get(), "State", 4); // a write reaches the store all the same
    CorePreferences::Load();
    // After loading, the value 4 written before is read back.
    EXPECT_EQ(CoreBasicUI::GetPrefsWindowValue("State")->LastPanel, 4);
}
