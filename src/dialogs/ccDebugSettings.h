#pragma once
// The debug settings page of the preferences window: eleven advanced settings
// on five tabs. It reads every value when it opens, without writing any back,
// and stores each value the moment the user changes it.
#include "ui/windows/ContainerTPX.h"

#include <QString>
#include <map>

class CheckboxTPX;
class Label;
class TabPanel;
class TextFieldUndo;

class ccDebugSettings : public ContainerTPX {
public:
    explicit ccDebugSettings(Window* owner);

    static const char* const kGUI_General;
    static const char* const kGUI_AppStore;
    static const char* const kGUI_Errors;
    static const char* const kGUI_Debugging;
    static const char* const kGUI_Web;

    // True while LoadSettings fills the controls: the handlers then store nothing.
    bool assigning_values = false;

    void LoadSettings();

    TabPanel* tabAdvanced() const { return mTabs; }
    CheckboxTPX* chkEnableLiveSearch() const { return Box("chkEnableLiveSearch"); }
    CheckboxTPX* chkResolveFileLocationsExtensively() const { return Box("chkResolveFileLocationsExtensively"); }
    CheckboxTPX* chkAppStoreRateDontAskAgain() const { return Box("chkAppStoreRateDontAskAgain"); }
    CheckboxTPX* chkAppStoreRateHasRated() const { return Box("chkAppStoreRateHasRated"); }
    CheckboxTPX* chkShowUnsupportedWarning() const { return Box("chkShowUnsupportedWarning"); }
    CheckboxTPX* chkShowDebugMenu() const { return Box("chkShowDebugMenu"); }
    CheckboxTPX* chkUltraDebugMode() const { return Box("chkUltraDebugMode"); }
    CheckboxTPX* chkWebNoticesCheckDisabled() const { return Box("chkWebNoticesCheckDisabled"); }
    CheckboxTPX* chkEnableProxy() const { return Box("chkEnableProxy"); }
    TextFieldUndo* txtProxyAddress() const { return mAddress; }
    TextFieldUndo* txtProxyPort() const { return mPort; }
    // Members of the two label sets by index; NilObjectException for an index the set lacks.
    Label* lblSmallInfo(int index) const;
    Label* lblBigInfo(int index) const;

protected:
    void OnOpen() override;

private:
    CheckboxTPX* Box(const char* name) const;
    void CreateControls();
    void BoxChanged(CheckboxTPX* box, const QString& key);

    TabPanel* mTabs = nullptr;
    TextFieldUndo* mAddress = nullptr;
    TextFieldUndo* mPort = nullptr;
    std::map<QString, CheckboxTPX*> mBoxes;
    std::map<int, Label*> mSmallInfo;
    std::map<int, Label*> mBigInfo;
};
